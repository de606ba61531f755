#pragma once
// Color Connect's second counting engine. The line-growing search is fast on the boards the generator makes but
// can run for millions of nodes on a large open board with long lines; this counter sweeps the board cell by cell
// and keeps only what the processed cells leave hanging over the unprocessed ones, so its work grows with the
// board's width and area, not with how many ways a line could wander. It is slow on wide open boards too (many
// seconds at 14 x 14), so past a first try limited to a few thousand states it answers last, when neither the
// search nor its restarts could. The generator stays on the search alone (the shipped worlds are ordered by its
// node counts); the validator asks `solveFillings`.
#include "tools/levelgen/modes/ColorLines.h"

namespace levelgen {

struct FrontierCount {
  int solutions = 0;         // capped at the cap asked for
  bool unanswered = false;   // the board is outside what the counter encodes (see below); `solutions` means nothing
  long long steps = 0;       // states carried over a cell, all cells together
  long long peakStates = 0;  // the most states held for one cell
};

// The number of fillings, up to `cap` (at most 16383). Unanswered when the board's narrower side is over 21
// cells, it has more than 29 colours, a dot lies off the board or on another dot, or (given a `maxStates` over
// 0) more states than that are left after some cell.
FrontierCount countFillingsByFrontier(const DotBoard& board, int cap = 2, long long maxStates = 0);

// The fillings up to `cap`, answered by the first of these that finishes: the search (up to 100,000 nodes), the
// frontier counter while it keeps to 5,000 states (narrow boards, few colours: a few milliseconds), the search
// restarted at random (up to 1.5 million nodes more), the frontier counter up to 10 million states. `nodes` are
// the searches' nodes, plus the frontier counter's steps when it answers (its peak in `peakStates`). Aborted when
// none of them answers.
DotCount solveFillings(const DotBoard& board, int cap = 2);

}  // namespace levelgen
