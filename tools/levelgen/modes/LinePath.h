#pragma once
// One line through every free cell of a board with walls, from a start cell, passing numbered cells in order:
// the puzzle of Number Maze (numbers 1, 2, ... after the start 0) and One Line (the start alone). The solver
// counts lines up to a cap under the game's rules (the line may end anywhere once every cell is covered and
// every number was met in order, unless a dot waits at its end); the generators keep a board only when exactly one
// line solves it.
#include <cstdint>
#include <vector>

#include "tools/levelgen/LevelData.h"

namespace levelgen {

struct LineBoard {
  int cols = 0;
  int rows = 0;
  std::vector<bool> wall;   // per cell (col + row * cols)
  std::vector<int> number;  // per cell: -1 none, 0 the start, 1.. the order to meet them in
  int start = 0;            // cell index of the start
  int end = -1;             // cell index of a dot the line must end on; -1: it may end anywhere
};

struct LineCount {
  int solutions = 0;
  long long nodes = 0;      // search steps: the solver's effort
  bool aborted = false;     // the node limit was reached first
  std::vector<int> first;   // the cells of the first line found
  std::vector<int> second;  // the cells of a second line, when there is one
};

// Counts the lines that solve `board`, stopping at `cap` or after `nodeLimit` search steps.
LineCount countLines(const LineBoard& board, int cap = 2, long long nodeLimit = 20000000);

// The level tiles of a line through `cells` (drawing order), with the shapes and turns the board draws: the start
// dot facing the second cell, straights and corners, a line end (or, with `endDot`, a second dot) facing the cell
// before it. `numbers` marks the numbered cells (mark bit 0); `family` is the tile family in the file.
std::vector<LevelTile> lineTiles(const std::vector<int>& cells, int cols, const std::vector<int>& numbers, int family,
                                 bool endDot = false);

struct MapRequest;
Level makeNumberMaze(const MapRequest& request);
Level makeOneLine(const MapRequest& request);

}  // namespace levelgen
