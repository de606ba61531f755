// The one-stroke generator: each figure is a random walk over a lattice (so the walk itself is the stored
// stroke), with some lines walked a second time (dashed), some walked lines made one-way (arrows), and steps that
// never pass over a dot they do not stop at.
#include "tools/levelgen/stroke/StrokeLevels.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "tools/levelgen/Rng.h"
#include "tools/levelgen/stroke/StrokeSolver.h"

namespace levelgen {
namespace {

// ---- parameters ---------------------------------------------------------------------------------------------

// Dots sit on a lattice of this spacing in level units (128 points each on the board), so even the shortest line
// is long enough to show its dashes between two dots.
constexpr int kSpacing = 2;

struct StrokePlan {
  int cols, rows;          // lattice size
  int segMin, segMax;      // lines, rising through the world
  int dashMin, dashMax;    // dashed lines
  int arrowMin, arrowMax;  // one-way lines
  int crossMax;            // lines crossing between dots
  bool knightSteps;        // steps of two by one lattice cells
  int candidates;          // figures tried per map; the one with the most traps is kept
};

// Beginner, Medium, Expert, Master.
constexpr StrokePlan kPlans[kStrokeWorldCount] = {
    {3, 3, 4, 9, 0, 1, 0, 1, 0, false, 1},
    {4, 4, 8, 13, 1, 2, 0, 2, 1, false, 3},
    {4, 5, 12, 18, 1, 3, 1, 3, 2, true, 4},
    {5, 6, 16, 24, 2, 4, 2, 4, 3, true, 4},
};

// World 0 brings in dashed lines with the tutorial map "11" and arrows with "31".
constexpr int kFirstDashedIndex = 10;
constexpr int kFirstArrowIndex = 30;

StrokeFigure scaled(std::vector<StrokePoint> path, std::vector<StrokeArrow> arrows) {
  for (StrokePoint& p : path) p = {p.x * kSpacing, p.y * kSpacing};
  for (StrokeArrow& a : arrows) {
    a.from = {a.from.x * kSpacing, a.from.y * kSpacing};
    a.to = {a.to.x * kSpacing, a.to.y * kSpacing};
  }
  return {std::move(path), std::move(arrows)};
}

// The figures the tutorial hand walks through, shaped for its steps: a triangle, an open square with a
// diagonal (start on a corner with three lines), a square whose top is dashed, and a house with a one-way roof.
StrokeFigure tutorialFigure(int index) {
  switch (index) {
    case 0: return scaled({{0, 2}, {2, 2}, {1, 0}, {0, 2}}, {});
    case 1: return scaled({{0, 2}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {2, 0}}, {});
    case 10: return scaled({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 0}}, {});
    default: return scaled({{0, 3}, {0, 1}, {1, 0}, {2, 1}, {2, 3}, {0, 3}}, {{{0, 1}, {1, 0}}});
  }
}

bool isTutorial(int world, int index) {
  return world == 0 && (index == 0 || index == 1 || index == kFirstDashedIndex || index == kFirstArrowIndex);
}

// ---- lattice walk -------------------------------------------------------------------------------------------

struct Step {
  int dx, dy;
  bool knight;
};

const std::vector<Step>& steps() {
  static const std::vector<Step> all = {
      {1, 0, false},  {-1, 0, false},  {0, 1, false}, {0, -1, false}, {1, 1, false}, {1, -1, false},
      {-1, 1, false}, {-1, -1, false}, {2, 1, true},  {2, -1, true},  {-2, 1, true}, {-2, -1, true},
      {1, 2, true},   {1, -2, true},   {-1, 2, true}, {-1, -2, true},
  };
  return all;
}

long long cross(const StrokePoint& o, const StrokePoint& a, const StrokePoint& b) {
  return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

// Two lines cross when each separates the other's ends strictly (lines sharing a dot never cross).
bool linesCross(const StrokePoint& a, const StrokePoint& b, const StrokePoint& c, const StrokePoint& d) {
  if (a == c || a == d || b == c || b == d) return false;
  const long long d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

using LineKey = std::pair<std::pair<int, int>, std::pair<int, int>>;
LineKey keyOf(const StrokePoint& a, const StrokePoint& b) {
  std::pair<int, int> pa{a.x, a.y}, pb{b.x, b.y};
  return pa < pb ? LineKey{pa, pb} : LineKey{pb, pa};
}

struct WalkTargets {
  int segments = 0;
  int dashed = 0;
  int arrows = 0;
};

bool walkFigure(const StrokePlan& plan, const WalkTargets& want, Rng& rng, StrokeFigure& out) {
  std::vector<StrokePoint> path{{rng.below(plan.cols), rng.below(plan.rows)}};
  std::map<LineKey, int> uses;
  std::vector<std::pair<StrokePoint, StrokePoint>> lines;
  int dashed = 0, crossings = 0;
  while (static_cast<int>(path.size()) - 1 < want.segments) {
    const StrokePoint at = path.back();
    const StrokePoint* previous = path.size() >= 2 ? &path[path.size() - 2] : nullptr;
    std::vector<std::pair<StrokePoint, int>> options;  // point, weight
    for (const Step& s : steps()) {
      if (s.knight && !plan.knightSteps) continue;
      const StrokePoint next{at.x + s.dx, at.y + s.dy};
      if (next.x < 0 || next.y < 0 || next.x >= plan.cols || next.y >= plan.rows) continue;
      if (previous && next == *previous) continue;  // straight back would be taken as a step back
      const auto used = uses.find(keyOf(at, next));
      const int count = used == uses.end() ? 0 : used->second;
      if (count >= 2 || (count == 1 && dashed >= want.dashed)) continue;
      int weight = count == 1 ? 3 : 4;
      if (count == 0) {
        int crossed = 0;
        for (const auto& [a, b] : lines) crossed += linesCross(at, next, a, b) ? 1 : 0;
        if (crossed > 0 && crossings + crossed > plan.crossMax) continue;
        const bool fresh = std::find(path.begin(), path.end(), next) == path.end();
        weight = fresh ? 6 : 4;
        if (crossed > 0) weight = 1;
      }
      if (s.knight) weight = std::max(1, weight / 2);
      options.push_back({next, weight});
    }
    if (options.empty()) return false;
    int total = 0;
    for (const auto& o : options) total += o.second;
    int pick = rng.below(total);
    std::size_t chosen = 0;
    while (pick >= options[chosen].second) pick -= options[chosen++].second;
    const StrokePoint next = options[chosen].first;
    int& count = uses[keyOf(at, next)];
    if (count == 1) {
      ++dashed;
    } else {
      for (const auto& [a, b] : lines) crossings += linesCross(at, next, a, b) ? 1 : 0;
      lines.push_back({at, next});
    }
    ++count;
    path.push_back(next);
  }
  if (dashed < want.dashed) return false;
  // Arrows go on single lines, pointing the way the walk draws them.
  std::vector<std::size_t> singles;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    if (uses[keyOf(path[i], path[i + 1])] == 1) singles.push_back(i);
  }
  if (static_cast<int>(singles.size()) < want.arrows) return false;
  rng.shuffle(singles);
  std::vector<StrokeArrow> arrows;
  for (int k = 0; k < want.arrows; ++k) {
    const std::size_t i = singles[static_cast<std::size_t>(k)];
    arrows.push_back({path[i], path[i + 1]});
  }
  out = scaled(std::move(path), std::move(arrows));
  return true;
}

WalkTargets targetsFor(int world, int index, int count, Rng& rng) {
  const StrokePlan& plan = kPlans[world];
  const int span = std::max(1, count - 1);
  WalkTargets t;
  t.segments = plan.segMin + (plan.segMax - plan.segMin) * index / span + rng.range(0, 1);
  t.dashed = rng.range(plan.dashMin, plan.dashMax);
  t.arrows = rng.range(plan.arrowMin, plan.arrowMax);
  if (world == 0) {
    t.dashed = index < kFirstDashedIndex ? 0 : rng.range(1, plan.dashMax);
    t.arrows = index < kFirstArrowIndex ? 0 : rng.range(1, plan.arrowMax);
  }
  return t;
}

}  // namespace

// ---- measuring ----------------------------------------------------------------------------------------------

int StrokeStats::score() const { return segments + 2 * dashed + 2 * arrows + crossings + (open ? 2 : 0) + traps; }

StrokeStats measureStrokeFigure(const StrokeFigure& figure) {
  const StrokeGraph graph = StrokeGraph::of(figure);
  StrokeStats s;
  s.points = static_cast<int>(graph.points.size());
  s.segments = static_cast<int>(graph.lines.size());
  for (const StrokeGraph::Line& l : graph.lines) s.dashed += l.count == 2 ? 1 : 0;
  s.arrows = static_cast<int>(figure.arrows.size());
  for (std::size_t i = 0; i < graph.lines.size(); ++i) {
    for (std::size_t j = i + 1; j < graph.lines.size(); ++j) {
      const auto& a = graph.lines[i];
      const auto& b = graph.lines[j];
      s.crossings += linesCross(graph.points[a.a], graph.points[a.b], graph.points[b.a], graph.points[b.b]) ? 1 : 0;
    }
  }
  for (int p = 0; p < s.points; ++p) s.deadEnds += graph.degree(p) == 1 ? 1 : 0;
  s.traps = countStrokeStarts(graph).traps;
  s.open = !figure.path.empty() && !(figure.path.front() == figure.path.back());
  return s;
}

// ---- the set ------------------------------------------------------------------------------------------------

StrokeFigure generateStrokeFigure(int world, int index, uint64_t seed) {
  if (isTutorial(world, index)) return tutorialFigure(index);
  const StrokePlan& plan = kPlans[world];
  const uint64_t mapSeed =
      Rng::derive(Rng::derive(seed, static_cast<uint64_t>(world) + 1), static_cast<uint64_t>(index));
  StrokeFigure best;
  int bestTraps = -1;
  int found = 0;
  for (uint64_t attempt = 0; attempt < 4000 && found < plan.candidates; ++attempt) {
    Rng rng(Rng::derive(mapSeed, attempt));
    const WalkTargets want = targetsFor(world, index, kStrokeMapsPerWorld, rng);
    StrokeFigure figure;
    if (!walkFigure(plan, want, rng, figure)) continue;
    ++found;
    const int traps = plan.candidates > 1 ? countStrokeStarts(StrokeGraph::of(figure)).traps : 0;
    if (traps > bestTraps) {
      bestTraps = traps;
      best = std::move(figure);
    }
  }
  return best;
}

std::vector<StrokeWorldSet> generateStrokeSet(int mapsPerWorld, uint64_t seed) {
  std::vector<StrokeWorldSet> set;
  const int count = std::clamp(mapsPerWorld, 0, kStrokeMapsPerWorld);
  for (int w = 0; w < kStrokeWorldCount; ++w) {
    StrokeWorldSet world{std::to_string(w + 1), {}};
    std::vector<StrokeLevel> made;
    for (int i = 0; i < count; ++i) {
      StrokeFigure figure = generateStrokeFigure(w, i, seed);
      made.push_back({"", figure, measureStrokeFigure(figure)});
    }
    // Easiest first; world 0 keeps the tutorial maps in place and sorts only between them, so dashed lines and
    // arrows still first appear where the tutorial shows them.
    auto byScore = [](const StrokeLevel& a, const StrokeLevel& b) { return a.stats.score() < b.stats.score(); };
    if (w == 0) {
      const int bounds[] = {2, kFirstDashedIndex, kFirstDashedIndex + 1, kFirstArrowIndex, kFirstArrowIndex + 1, count};
      for (int k = 0; k + 1 < 6; k += 2) {
        const int lo = std::min(bounds[k], count), hi = std::min(bounds[k + 1], count);
        if (lo < hi) std::stable_sort(made.begin() + lo, made.begin() + hi, byScore);
      }
    } else {
      std::stable_sort(made.begin(), made.end(), byScore);
    }
    for (int i = 0; i < count; ++i) made[static_cast<std::size_t>(i)].map = std::to_string(i + 1);
    world.maps = std::move(made);
    set.push_back(std::move(world));
  }
  return set;
}

std::string strokeRegistryText(const std::vector<StrokeWorldSet>& set) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<strokes>\n";
  for (const StrokeWorldSet& world : set) {
    xml += "  <world n=\"" + world.name + "\">\n";
    for (const StrokeLevel& level : world.maps) xml += "    <map n=\"" + level.map + "\"/>\n";
    xml += "  </world>\n";
  }
  xml += "</strokes>\n";
  return xml;
}

bool writeStrokeFiles(const std::string& folder, const std::vector<StrokeWorldSet>& set, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path base(folder);
  const fs::path bin = base / "strokebin";
  std::error_code ec;
  fs::remove_all(bin, ec);
  fs::create_directories(bin, ec);
  if (ec) {
    error = "cannot create " + bin.string() + ": " + ec.message();
    return false;
  }
  auto write = [&error](const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "cannot write " + path.string();
    return static_cast<bool>(out);
  };
  if (!write(base / "strokeReg", strokeRegistryText(set))) return false;
  for (const StrokeWorldSet& world : set) {
    for (const StrokeLevel& level : world.maps) {
      if (!write(bin / (world.name + "_" + level.map), writeStrokeLevel(level.figure) + "\n")) return false;
    }
  }
  return true;
}

}  // namespace levelgen
