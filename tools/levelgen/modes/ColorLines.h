#pragma once
// Color Connect on the path-drawing board (game type 9): pairs of same-coloured dots, each pair joined by one
// line, the lines together covering the whole board. The solver counts fillings up to a cap; the generator keeps a
// board only when exactly one filling solves it.
#include <cstdint>
#include <vector>

#include "tools/levelgen/LevelData.h"

namespace levelgen {

struct DotBoard {
  int cols = 0;
  int rows = 0;
  // Per colour the two dot cells (col + row * cols).
  std::vector<std::pair<int, int>> dots;
};

struct DotCount {
  int solutions = 0;
  long long nodes = 0;
  bool aborted = false;
  long long peakStates = 0;  // when the frontier counter answered (`solveFillings`), its most states at one cell
};

DotCount countFillings(const DotBoard& board, int cap = 2, long long nodeLimit = 5000000);

// The same search run again and again with its ties broken at random, each run a little longer than the one
// before (from 500 nodes), until one run finishes or `cap` different fillings are found among all runs. The
// search's effort on a board depends a lot on its first steps; restarts keep it from staying in a bad start.
// Aborted when the runs together reach `nodeBudget` nodes.
DotCount countFillingsRestarting(const DotBoard& board, int cap, long long nodeBudget, uint64_t seed = 1);

// The level tiles of a set of lines (each from one dot to its partner, in drawing order): colour k is file family k.
std::vector<LevelTile> colorLineTiles(const std::vector<std::vector<int>>& lines, int cols);

// A random partition of a board into lines (each at least three cells long, none touching itself beside its own
// course), or empty when the attempt failed.
std::vector<std::vector<int>> randomLines(int cols, int rows, int maxLines, class Rng& rng);

// The dots of a set of lines: each line's first and last cell.
DotBoard dotBoardOf(const std::vector<std::vector<int>>& lines, int cols, int rows);

// Random partitions of a cols x rows board (lines up to `longest` cells, at most 14 colours) until one has exactly
// one filling; empty when 4000 attempts find none. `count`, when given, receives the solver's answer for it.
std::vector<std::vector<int>> uniqueColorLines(int cols, int rows, int longest, class Rng& rng,
                                               DotCount* count = nullptr);

struct MapRequest;
Level makeColorLines(const MapRequest& request);

}  // namespace levelgen
