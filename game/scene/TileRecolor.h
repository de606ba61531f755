#pragma once
// Gives a board tile's sprites the colours of the current theme and of the joins the last solved check found.
class GameTile;

void recolorTileSprites(GameTile& tile);
