#pragma once
// The moves that solve a level, worked out from its board as loaded and, where the board cannot tell, from the
// stored solutions: taps for the turning modes, drags from the tray for Pipe Connect, slides for Slide, for
// Cross Path one drag per branch out of its source, for Blocks each piece dragged from the tray to the cells its
// tiles stand on in the level data, and strokes along the stored lines for the line-drawing modes.
#include <string>
#include <vector>

#include "game/data/GameType.h"
#include "game/grid/GameTile.h"
#include "tools/levelgen/LevelData.h"

class GameMap;

struct AutoplayMove {
  enum class Kind { Tap, TrayDrag, Slide, BranchDrag, PieceDrag, Stroke };
  Kind kind = Kind::Tap;
  GridCell cell;  // tap: the tile; tray drag: where the piece goes; slide: where the tile is; branch: the source;
                  // piece drag: the cell of the piece's top-left corner (its bounding box) on the board
  GridCell to;    // slide: the empty cell the tile goes to; branch: the branch's last cell
  int slot = -1;  // tray drag: the tray slot that hands out the piece; piece drag: the piece's number
  std::vector<GridCell> path;  // stroke: pressed on the first cell, moved cell by cell, released on the last
};

struct AutoplayPlan {
  std::vector<AutoplayMove> moves;
  std::string error;  // empty when the level can be played
};

// Taps that bring `tile` to its solved direction under the game's next-direction rule (next of two, none, or
// next of four, by the rotation class); 0 for a tile already there or alike every way round.
int tapsToSolve(const GameTile& tile);

// Whether a level of `type` must need every planned move and must not be solved before the first. It holds for
// the turning and tray modes, whose plan is the board's own last tap or placement, and for Cross Path, one drag per
// branch of its only solution. Slide is let off: its stored slides reach a board that stays solved once a hint
// clears the blockers, so with the blockers in place the board may close a few slides earlier.
bool mustPlayEveryMove(GameType type);

// The moves for the board of `map` as it stands, for game `type`. `solution` is the stored record of the map
// (needed by the drag and slide modes, null when there is none).
AutoplayPlan planLevel(const GameMap& map, GameType type, const levelgen::SideSolution* solution);

// "c,r" as the solutions file writes a cell.
std::string cellName(const GridCell& cell);
