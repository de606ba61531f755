#pragma once
// One solver for every tile mode that is solved by choosing a piece per cell: turning tiles (each cell may
// take any of its tile's distinct turns) and filling holes from a tray (each hole may take any piece still
// in the tray, or stay empty). Deduction first (each side must agree with its neighbour), then search;
// it counts solutions up to a cap, which is how the generators prove a level has exactly one.
#include <cstdint>
#include <vector>

#include "tools/levelgen/TileRules.h"

namespace levelgen {

// What a solved board demands of the joins.
enum class JoinRule {
  Closed,         // every port faces a port of its neighbour: no open end anywhere
  Apart,          // no port faces a port: no two tiles are joined anywhere
  ClosedColours,  // Closed, and no line reaches end pieces of two colours
  EndLines,       // every line that starts at an end piece is closed and reaches only its own colour;
                  // tiles that no such line reaches may be left as they are
};

struct CellOption {
  int tileID = -1;  // -1: the cell holds no tile
  int dir = 0;
  Ports ports{-1, -1, -1, -1};
  int endCode = -1;
  int piece = -1;  // tray piece kind this option uses (index into SolverPuzzle::pieceCounts), -1 none
};

struct SolverCell {
  std::vector<CellOption> options;  // at most 32
};

struct SolverPuzzle {
  int cols = 0;
  int rows = 0;
  JoinRule rule = JoinRule::Closed;
  std::vector<SolverCell> cells;  // index col + cols * row; a cell outside the level holds emptyOption()
  std::vector<int> pieceCounts;   // tray pieces available per kind
};

struct SolverLimits {
  int maxSolutions = 2;
  long long maxNodes = 2'000'000;
};

struct SolverResult {
  int solutions = 0;
  long long nodes = 0;                  // search nodes visited
  long long guesses = 0;                // branch points: cells that deduction alone could not decide
  long long rounds = 0;                 // rounds of deduction before the first guess (the longest chain of inferences)
  bool aborted = false;                 // the node limit was reached; `solutions` is then a lower bound
  std::vector<std::vector<int>> found;  // for each solution found: the option index chosen per cell
};

SolverResult solve(const SolverPuzzle& puzzle, const SolverLimits& limits = {});

// The turns a tile can take, one option per distinct arrangement of its lines (a straight has two,
// a double corner two, a four-way one).
std::vector<CellOption> turnOptions(const TileRules& rules, int tileID);
CellOption fixedOption(const TileRules& rules, int tileID, int dir);
CellOption emptyOption();

// Whether option `a` and option `b` of a cell look and join the same (same sides, same segment pairing).
bool sameArrangement(const Ports& a, const Ports& b);

}  // namespace levelgen
