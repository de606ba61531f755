#pragma once
// The strokes that draw a line level's stored solution on the path-drawing board: the level data lists each line
// in drawing order (Number Maze and One Line: the one line from the start dot; Color Connect: each colour's line
// from one dot to its partner, one colour after the other). Each stroke is pressed on its first cell, moved cell
// by cell and released on its last. The validator and the autoplay draw levels with these.
#include <vector>

#include "game/grid/GameTile.h"

class GameMap;

using PathStroke = std::vector<GridCell>;

// Cells are (column, row) on the board as loaded, row 0 at the top. Empty for a map without tiles.
std::vector<PathStroke> solutionStrokes(const GameMap& map);
