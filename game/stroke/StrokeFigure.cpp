/*
 * Turns level text into a figure and back, repairs the figure, and answers questions about its
 * lines. Parsing collects digits and hands each finished number to a reader that appends to the
 * path or the arrows. Repair then removes reversals and splits segments at path points, so later
 * line and arrow tests can compare end points exactly.
 */
#include "game/stroke/StrokeFigure.h"

#include <algorithm>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 'x' and 'a' append an entry with the rest at 0; the other keys fill in the last entry, so a
// missing 'y' leaves row 0.
class LevelReader {
 public:
  explicit LevelReader(StrokeFigure& figure) : figure_(figure) {}

  void apply(char key, int value) {
    switch (key) {
      case 'x': figure_.path.push_back({value, 0}); break;
      case 'y':
        if (!figure_.path.empty()) figure_.path.back().y = value;
        break;
      case 'a': figure_.arrows.push_back({{value, 0}, {0, 0}}); break;
      case 'b':
        if (!figure_.arrows.empty()) figure_.arrows.back().from.y = value;
        break;
      case 'c':
        if (!figure_.arrows.empty()) figure_.arrows.back().to.x = value;
        break;
      case 'd':
        if (!figure_.arrows.empty()) figure_.arrows.back().to.y = value;
        break;
      default: break;
    }
  }

 private:
  StrokeFigure& figure_;
};

}  // namespace

StrokeFigure parseStrokeLevel(const std::string& text) {
  StrokeFigure figure;
  LevelReader reader(figure);
  char key = '-';
  long long value = 0;
  bool inValue = false;
  for (char c : text) {
    if (isDigit(c)) {
      value = std::min<long long>(value * 10 + (c - '0'), kStrokeValueLimit);
      inValue = true;
      continue;
    }
    // A number is complete only when the next key arrives: in "x3y4" the 'y' stores 3 and the call
    // after the loop stores 4. A key without digits stores nothing.
    if (inValue) reader.apply(key, static_cast<int>(value));
    key = c;
    value = 0;
    inValue = false;
  }
  if (inValue) reader.apply(key, static_cast<int>(value));
  return figure;
}

std::string writeStrokeLevel(const StrokeFigure& figure) {
  std::string text;
  for (const StrokePoint& p : figure.path) text += "x" + std::to_string(p.x) + "y" + std::to_string(p.y);
  for (const StrokeArrow& a : figure.arrows) {
    text += "a" + std::to_string(a.from.x) + "b" + std::to_string(a.from.y) + "c" + std::to_string(a.to.x) + "d" +
            std::to_string(a.to.y);
  }
  return text;
}

bool liesInsideSegment(const StrokePoint& p, const StrokePoint& q, const StrokePoint& t) {
  if (t == p || t == q) return false;
  // 64 bits, since products of coordinates up to 1000000 do not fit an int. For P (0,0), Q (4,2),
  // T (2,1) the cross product is 0 and the projection 10 lies between 0 and 20.
  const std::int64_t dx = q.x - p.x, dy = q.y - p.y;
  const std::int64_t tx = t.x - p.x, ty = t.y - p.y;
  if (dx * ty - dy * tx != 0) return false;
  // Collinear: inside when the projection lies strictly between the ends.
  const std::int64_t along = dx * tx + dy * ty;
  return along > 0 && along < dx * dx + dy * dy;
}

bool removeStrokeReversals(StrokeFigure& figure) {
  bool changed = false;
  std::vector<StrokePoint>& path = figure.path;
  bool found = true;
  while (found && path.size() > 2) {
    found = false;
    for (std::size_t i = 0; i + 2 < path.size(); ++i) {
      if (path[i] == path[i + 2]) {
        // A B A C becomes A C; the scan restarts because the join can form a new reversal.
        path.erase(path.begin() + static_cast<long>(i) + 1, path.begin() + static_cast<long>(i) + 3);
        found = changed = true;
        break;
      }
    }
  }
  return changed;
}

bool insertStrokePointsOnSegments(StrokeFigure& figure) {
  bool changed = false;
  std::vector<StrokePoint>& path = figure.path;
  bool inserted = true;
  while (inserted && path.size() >= 2) {
    inserted = false;
    for (std::size_t i = 0; i + 1 < path.size() && !inserted; ++i) {
      const StrokePoint p = path[i], q = path[i + 1];
      for (const StrokePoint& candidate : path) {
        if (!liesInsideSegment(p, q, candidate)) continue;
        const StrokePoint t = candidate;  // the insertion below moves the path's storage
        path.insert(path.begin() + static_cast<long>(i) + 1, t);
        // The count is taken before the loop, so the halves appended below are not visited.
        const std::size_t arrowCount = figure.arrows.size();
        for (std::size_t a = 0; a < arrowCount; ++a) {
          if (figure.arrows[a].from == p && figure.arrows[a].to == q) {
            figure.arrows[a].to = t;
            figure.arrows.push_back({t, q});
          }
        }
        inserted = changed = true;
        // The insertion invalidated the iterators of this loop, so it must end here and the scan
        // start again.
        break;
      }
    }
  }
  return changed;
}

bool autoFixStrokeFigure(StrokeFigure& figure) {
  // Both results are stored first; joining the calls with || would skip the insertion whenever a
  // reversal was removed.
  const bool reversals = removeStrokeReversals(figure);
  const bool inserted = insertStrokePointsOnSegments(figure);
  return reversals || inserted;
}

int strokeLineCount(const std::vector<StrokePoint>& path, const StrokePoint& a, const StrokePoint& b) {
  int count = 0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    if ((path[i] == a && path[i + 1] == b) || (path[i] == b && path[i + 1] == a)) ++count;
  }
  return count;
}

bool strokeArrowRuns(const std::vector<StrokeArrow>& arrows, const StrokePoint& from, const StrokePoint& to) {
  return std::any_of(arrows.begin(), arrows.end(), [&](const StrokeArrow& a) { return a.from == from && a.to == to; });
}
