/*
 * Turns a figure's stored stroke into a graph of dots and lines, then tests by depth-first search
 * from which dots the whole figure can be drawn. Repeated passes over a line become a count, so
 * the search spends passes instead of comparing paths. The search runs on a budget, and running
 * out counts as success, so a dot is called a trap only after every continuation has failed.
 */
#include "tools/levelgen/stroke/StrokeSolver.h"

#include <algorithm>

namespace levelgen {

StrokeGraph StrokeGraph::of(const StrokeFigure& figure) {
  StrokeGraph g;
  auto indexOf = [&g](const StrokePoint& p) {
    const auto it = std::find(g.points.begin(), g.points.end(), p);
    if (it != g.points.end()) return static_cast<int>(it - g.points.begin());
    g.points.push_back(p);
    return static_cast<int>(g.points.size()) - 1;
  };
  // Registers dots in order of first visit, so even a path of a single point yields its dot.
  for (const StrokePoint& p : figure.path) indexOf(p);
  for (std::size_t i = 0; i + 1 < figure.path.size(); ++i) {
    const int a = indexOf(figure.path[i]), b = indexOf(figure.path[i + 1]);
    // Direction is ignored here: the path A, B, C, A, B gives three lines, with A-B at count 2.
    auto it = std::find_if(g.lines.begin(), g.lines.end(),
                           [&](const Line& l) { return (l.a == a && l.b == b) || (l.a == b && l.b == a); });
    if (it == g.lines.end()) {
      g.lines.push_back({a, b, 1, -1});
    } else {
      ++it->count;
    }
  }
  for (const StrokeArrow& arrow : figure.arrows) {
    for (Line& l : g.lines) {
      const StrokePoint& pa = g.points[static_cast<std::size_t>(l.a)];
      const StrokePoint& pb = g.points[static_cast<std::size_t>(l.b)];
      if (arrow.from == pa && arrow.to == pb) l.oneWayFrom = l.a;
      if (arrow.from == pb && arrow.to == pa) l.oneWayFrom = l.b;
    }
  }
  // Counts path points, not lines, hence the minus one when the search starts.
  g.strokeLength = static_cast<int>(figure.path.size());
  return g;
}

// A dashed line adds 2, so a dot touched only by one dashed line has degree 2.
int StrokeGraph::degree(int point) const {
  int d = 0;
  for (const Line& l : lines) {
    if (l.a == point) d += l.count;
    if (l.b == point) d += l.count;
  }
  return d;
}

namespace {

class Search {
 public:
  Search(const StrokeGraph& g, long budget) : g_(g), budget_(budget), left_(g.lines.size()) {
    for (std::size_t i = 0; i < g.lines.size(); ++i) left_[i] = g.lines[i].count;
  }

  bool from(int start) {
    remaining_ = g_.strokeLength - 1;
    return walk(start, -1);
  }
  bool exhausted() const { return budget_ <= 0; }

 private:
  bool walk(int at, int previous) {
    if (remaining_ == 0) return true;
    // Giving up returns true, which also unwinds every caller at once.
    if (--budget_ <= 0) return true;
    for (std::size_t i = 0; i < g_.lines.size(); ++i) {
      const StrokeGraph::Line& l = g_.lines[i];
      if (left_[i] == 0 || (l.a != at && l.b != at)) continue;
      const int next = l.a == at ? l.b : l.a;
      if (next == previous) continue;  // that is a step back, not a new line
      if (l.oneWayFrom >= 0 && l.oneWayFrom != at) continue;
      --left_[i];
      --remaining_;
      const bool done = walk(next, at);
      // Restored before the result is checked, so the counts are whole again even after success.
      ++left_[i];
      ++remaining_;
      if (done) return true;
    }
    return false;
  }

  const StrokeGraph& g_;
  long budget_;
  std::vector<int> left_;
  int remaining_ = 0;
};

}  // namespace

bool strokeExistsFrom(const StrokeGraph& graph, int start, long budget, bool* exhausted) {
  Search search(graph, budget);
  const bool found = search.from(start);
  if (exhausted) *exhausted = search.exhausted();
  return found;
}

StrokeStartCount countStrokeStarts(const StrokeGraph& graph, long budget) {
  StrokeStartCount count;
  for (int p = 0; p < static_cast<int>(graph.points.size()); ++p) {
    // Each dot gets a fresh search with the full budget.
    bool exhausted = false;
    if (strokeExistsFrom(graph, p, budget, &exhausted)) {
      ++count.startable;
    } else {
      ++count.traps;
    }
    count.exhausted = count.exhausted || exhausted;
  }
  return count;
}

}  // namespace levelgen
