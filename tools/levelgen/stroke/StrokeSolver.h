#pragma once
// A search over the strokes a player can draw on a one-stroke figure, under the board's rules: every line as
// often as the figure lists it (dashed lines twice), never against an arrow, and never straight back over the
// line just drawn (the board takes that as a step back). Used to measure figures: from how many dots a stroke
// can be finished, so how many dots are traps for a wrong start.
#include <vector>

#include "game/stroke/StrokeFigure.h"

namespace levelgen {

struct StrokeGraph {
  std::vector<StrokePoint> points;  // distinct points, in path order of first appearance
  struct Line {
    int a = 0, b = 0;     // indices into points
    int count = 0;        // 1 single, 2 dashed
    int oneWayFrom = -1;  // with an arrow: the only end it may be drawn from
  };
  std::vector<Line> lines;
  int strokeLength = 0;  // points of a finished stroke

  static StrokeGraph of(const StrokeFigure& figure);
  int degree(int point) const;  // line ends, a dashed line counting twice
};

struct StrokeStartCount {
  int startable = 0;       // points from which a whole stroke exists
  int traps = 0;           // points from which none does
  bool exhausted = false;  // the search budget ran out on some start (counted as startable)
};

// Searches every start point; `budget` caps the search steps per start.
StrokeStartCount countStrokeStarts(const StrokeGraph& graph, long budget = 200000);
// True when a whole stroke can start at `start` (the budget counts as success when it runs out).
bool strokeExistsFrom(const StrokeGraph& graph, int start, long budget, bool* exhausted = nullptr);

}  // namespace levelgen
