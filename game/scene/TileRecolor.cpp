/*
 * Refreshes a tile's hint colours, skipping tiles that have no children.
 */
#include "game/scene/TileRecolor.h"

#include "game/grid/GameTile.h"

void recolorTileSprites(GameTile& tile) {
  if (tile.getChildrenCount() == 0) return;
  tile.updateHintColors();
}
