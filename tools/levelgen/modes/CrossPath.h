#pragma once
// Cross Path (game type 11): numbered sources send straight branches east, south, west and north; a board is
// solved when every source covers exactly its number of cells and every free cell belongs to one branch.
// Rules, solver and generator of the mode live together in CrossPath.cpp.
#include <array>
#include <vector>

#include "tools/levelgen/LevelData.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {

// Directions as the board numbers its branches: 0 east, 1 south, 2 west, 3 north (row 0 at the top).
inline constexpr int kCrossStepCol[4] = {1, 0, -1, 0};
inline constexpr int kCrossStepRow[4] = {0, 1, 0, -1};

// The tile IDs a cross-path slice uses (family 9): the game draws them by shape only.
inline constexpr int kCrossSourceID = 193;    // shape 13
inline constexpr int kCrossStraightID = 181;  // shape 1: direction 0 along a row, 1 along a column
inline constexpr int kCrossEndID = 180;       // shape 0: open side toward its source
inline constexpr int kCrossWallID = 184;      // shape 4, listed so the board keeps its bounds

struct CrossSource {
  int col = 0;
  int row = 0;
  int number = 0;                 // cells its branches cover in the solution
  std::array<int, 4> branches{};  // solution lengths by direction
};

struct CrossBoard {
  int cols = 0;
  int rows = 0;
  std::vector<char> wall;            // cols * rows, cell c + r * cols
  std::vector<CrossSource> sources;  // in grid order
  int index(int c, int r) const { return c + r * cols; }
  bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols && r < rows; }
};

struct CrossSolve {
  int solutions = 0;                      // capped at the limit asked for
  long long nodes = 0;                    // search nodes: the solver's effort
  long long guesses = 0;                  // nodes with more than one way on
  bool aborted = false;                   // node budget spent before the count was settled
  std::vector<std::array<int, 4>> first;  // branches of the first solution, by source
};

// Counts the solutions of a board up to `limit` (the solver ignores the stored branches; it reads only the
// walls, the sources and their numbers).
CrossSolve solveCross(const CrossBoard& board, int limit = 2, long long maxNodes = 5'000'000);

// A level's tiles (as written or as the game loaded them) read back into a board with its stored solution.
// False when the tiles do not describe one: cells twice, a branch that leaves the board or meets another.
bool crossBoardFromTiles(const std::vector<LevelTile>& tiles, CrossBoard& board, std::string* why = nullptr);

// The tiles a slice lists for a board and its solution: sources, the straights and ends of their branches, walls.
std::vector<LevelTile> crossTiles(const CrossBoard& board);

// The fixed first board of world 33, the one the tutorial's gestures trace.
CrossBoard crossTutorialBoard();

Level makeCrossPath(const MapRequest& request);

}  // namespace levelgen
