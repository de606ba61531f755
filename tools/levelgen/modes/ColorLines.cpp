// Color Connect on the path-drawing board (game type 9, worlds 41-44).
//
// solver -> tiles -> generator
#include "tools/levelgen/modes/ColorLines.h"

#include <algorithm>

#include "tools/levelgen/Rng.h"
#include "tools/levelgen/modes/LinePath.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};
// The colours a board can show apart; further ranks draw black.
constexpr int kMaxColours = 14;

// ---------------------------------------------------------------------------------------------------------------
// Solver: every line grows from both of its dots; each step extends the line end with the fewest ways on (so a
// forced step is always taken first), trying the cells with the fewest free neighbours first. A board is given up
// when a free cell has fewer than two ways through it, a line's two ends no longer meet a common region of free
// cells, or a region is served by no line whose two ends both touch it.

class FillSolver {
 public:
  FillSolver(const DotBoard& b, int cap, long long limit)
      : b_(b),
        cap_(cap),
        limit_(limit),
        n_(b.cols * b.rows),
        owner_(static_cast<size_t>(n_), -1),
        pass_(static_cast<size_t>(n_), 1),
        neighbours_(static_cast<size_t>(n_) * 4, -1),
        degree_(static_cast<size_t>(n_), 0),
        region_(static_cast<size_t>(n_), -1),
        stack_(static_cast<size_t>(n_), 0) {
    for (int i = 0; i < n_; ++i) {
      for (int s = 0; s < 4; ++s) {
        const int c = i % b.cols + kDx[s], r = i / b.cols + kDy[s];
        if (c >= 0 && r >= 0 && c < b.cols && r < b.rows)
          neighbours_[static_cast<size_t>(i * 4 + degree_[static_cast<size_t>(i)]++)] = c + r * b.cols;
      }
    }
    const int k = static_cast<int>(b.dots.size());
    ends_.resize(static_cast<size_t>(k) * 2);
    done_.assign(static_cast<size_t>(k), 0);
    for (int c = 0; c < k; ++c) {
      const auto [first, second] = b.dots[static_cast<size_t>(c)];
      owner_[static_cast<size_t>(first)] = c;
      owner_[static_cast<size_t>(second)] = c;
      ends_[static_cast<size_t>(2 * c)] = first;
      ends_[static_cast<size_t>(2 * c + 1)] = second;
    }
    empty_ = n_ - 2 * k;
  }

  DotCount run() {
    if (feasible()) search();
    return result_;
  }

  // Ties between equally good steps broken by `rng`, and the fillings found kept in `found` (shared between
  // runs, so that a filling found again is not counted twice).
  void shuffle(Rng* rng, std::vector<std::vector<uint8_t>>* found) {
    rng_ = rng;
    found_ = found;
    sides_.assign(static_cast<size_t>(n_), 0);
  }

 private:
  const int* around(int i) const { return &neighbours_[static_cast<size_t>(i) * 4]; }
  int degree(int i) const { return degree_[static_cast<size_t>(i)]; }
  bool isFree(int i) const { return owner_[static_cast<size_t>(i)] == -1; }
  int end(int e) const { return ends_[static_cast<size_t>(e)]; }
  bool adjacent(int a, int b) const {
    const int* nb = around(a);
    for (int d = 0; d < degree(a); ++d)
      if (nb[d] == b) return true;
    return false;
  }
  int freeAround(int i) const {
    const int* nb = around(i);
    int count = 0;
    for (int d = 0; d < degree(i); ++d) count += isFree(nb[d]) ? 1 : 0;
    return count;
  }

  void search() {
    if (++result_.nodes > limit_) {
      result_.aborted = true;
      return;
    }
    // The open line end with the fewest ways on: into a free cell, or onto the line's other end.
    int best = -1, bestMoves = 6;
    const int k = static_cast<int>(done_.size());
    for (int c = 0; c < k && bestMoves > 1; ++c) {
      if (done_[static_cast<size_t>(c)]) continue;
      const bool meet = adjacent(end(2 * c), end(2 * c + 1));
      for (int e = 2 * c; e <= 2 * c + 1; ++e) {
        const int moves = freeAround(end(e)) + (meet ? 1 : 0);
        if (moves == 0) return;
        if (moves < bestMoves || (rng_ && moves == bestMoves && rng_->chance(50))) {
          best = e;
          bestMoves = moves;
        }
      }
    }
    if (best < 0) {
      if (empty_ == 0) countFilling();
      return;
    }
    // A free cell beside a line end with only two ways through it lies on that line, next to that end: the end
    // must step into it. When its other way is an end of another line, the cell can be on neither.
    for (int e = 0; e < 2 * k && bestMoves > 1; ++e) {
      if (done_[static_cast<size_t>(e / 2)]) continue;
      const int* nb = around(end(e));
      for (int d = 0; d < degree(end(e)); ++d) {
        const int x = nb[d];
        if (!isFree(x)) continue;
        int ways = 0, otherWay = -1;
        const int* xb = around(x);
        for (int f = 0; f < degree(x); ++f) {
          if (!pass_[static_cast<size_t>(xb[f])]) continue;
          ++ways;
          if (xb[f] != end(e)) otherWay = xb[f];
        }
        if (ways != 2) continue;
        if (!isFree(otherWay) && owner_[static_cast<size_t>(otherWay)] != e / 2) return;
        best = e;
        bestMoves = 1;
        forced_ = x;
        break;
      }
    }
    const int c = best / 2;
    const int from = end(best), other = end(best ^ 1);
    const int forced = bestMoves == 1 ? forced_ : -1;
    forced_ = -1;
    if (forced < 0 && adjacent(from, other)) {
      // The line closes: neither of its ends is open any more.
      done_[static_cast<size_t>(c)] = 1;
      pass_[static_cast<size_t>(from)] = 0;
      pass_[static_cast<size_t>(other)] = 0;
      link(from, other);
      if (feasible(from, other)) search();
      link(from, other);
      pass_[static_cast<size_t>(other)] = 1;
      pass_[static_cast<size_t>(from)] = 1;
      done_[static_cast<size_t>(c)] = 0;
      if (result_.solutions >= cap_ || result_.aborted) return;
    }
    // Free cells next to the end, those with the fewest free neighbours first (along walls and other lines).
    int options[4], tight[4], count = 0;
    const int* nb = around(from);
    for (int d = 0; d < degree(from); ++d) {
      if (!isFree(nb[d]) || (forced >= 0 && nb[d] != forced)) continue;
      int at = count++;
      // Shuffled, cells of equal tightness come in a random order.
      const int f = freeAround(nb[d]) * 4 + (rng_ ? rng_->below(4) : 0);
      while (at > 0 && tight[at - 1] > f) {
        options[at] = options[at - 1];
        tight[at] = tight[at - 1];
        --at;
      }
      options[at] = nb[d];
      tight[at] = f;
    }
    for (int m = 0; m < count; ++m) {
      // The end moves on: the cell it leaves is the line's body, the new one its open end.
      const int j = options[m];
      owner_[static_cast<size_t>(j)] = c;
      ends_[static_cast<size_t>(best)] = j;
      pass_[static_cast<size_t>(from)] = 0;
      --empty_;
      link(from, j);
      if (feasible(from)) search();
      link(from, j);
      ++empty_;
      pass_[static_cast<size_t>(from)] = 1;
      ends_[static_cast<size_t>(best)] = from;
      owner_[static_cast<size_t>(j)] = -1;
      if (result_.solutions >= cap_ || result_.aborted) return;
    }
  }

  // Toggles the line between two neighbouring cells in the record of the filling (only kept when shuffled).
  void link(int a, int b) {
    if (!found_) return;
    const int side = b == a + 1 ? 0 : b == a + b_.cols ? 1 : b == a - 1 ? 2 : 3;
    sides_[static_cast<size_t>(a)] ^= static_cast<uint8_t>(1 << side);
    sides_[static_cast<size_t>(b)] ^= static_cast<uint8_t>(1 << ((side + 2) % 4));
  }

  void countFilling() {
    if (!found_) {
      ++result_.solutions;
      return;
    }
    if (std::find(found_->begin(), found_->end(), sides_) == found_->end()) found_->push_back(sides_);
    result_.solutions = static_cast<int>(found_->size());
  }

  // Whether the free cell i still has two ways through it: neighbours a line can pass into (`pass_`: free cells
  // and the open ends of unfinished lines).
  bool hasTwoWays(int i) const {
    const int* nb = around(i);
    int ways = 0;
    for (int d = 0; d < degree(i); ++d) ways += pass_[static_cast<size_t>(nb[d])];
    return ways >= 2;
  }

  // `closedA` and `closedB`: the cells that stopped being passable since the last check passed (the parent's),
  // so only their free neighbours can have lost a way; none given, every free cell is checked.
  bool feasible(int closedA = -1, int closedB = -1) {
    if (closedA < 0) {
      for (int i = 0; i < n_; ++i) {
        if (isFree(i) && !hasTwoWays(i)) return false;
      }
    }
    for (const int closed : {closedA, closedB}) {
      if (closed < 0) continue;
      const int* nb = around(closed);
      for (int d = 0; d < degree(closed); ++d) {
        if (isFree(nb[d]) && !hasTwoWays(nb[d])) return false;
      }
    }
    // Regions of free cells.
    std::fill(region_.begin(), region_.end(), -1);
    int regions = 0;
    for (int i = 0; i < n_; ++i) {
      if (!isFree(i) || region_[static_cast<size_t>(i)] != -1) continue;
      int top = 0;
      stack_[static_cast<size_t>(top++)] = i;
      region_[static_cast<size_t>(i)] = regions;
      while (top > 0) {
        const int a = stack_[static_cast<size_t>(--top)];
        const int* nb = around(a);
        for (int d = 0; d < degree(a); ++d) {
          const int j = nb[d];
          if (!isFree(j) || region_[static_cast<size_t>(j)] != -1) continue;
          region_[static_cast<size_t>(j)] = regions;
          stack_[static_cast<size_t>(top++)] = j;
        }
      }
      ++regions;
    }
    served_.assign(static_cast<size_t>(regions), 0);
    const int k = static_cast<int>(done_.size());
    for (int c = 0; c < k; ++c) {
      if (done_[static_cast<size_t>(c)]) continue;
      const int h = end(2 * c), t = end(2 * c + 1);
      const int* hb = around(h);
      const int* tb = around(t);
      bool reachable = false;
      for (int d = 0; d < degree(h); ++d) {
        const int a = hb[d];
        if (a == t) reachable = true;
        const int ra = isFree(a) ? region_[static_cast<size_t>(a)] : -1;
        if (ra < 0) continue;
        for (int e = 0; e < degree(t); ++e) {
          const int b = tb[e];
          if (isFree(b) && region_[static_cast<size_t>(b)] == ra) {
            reachable = true;
            served_[static_cast<size_t>(ra)] = 1;
          }
        }
      }
      if (!reachable) return false;
    }
    for (int r = 0; r < regions; ++r) {
      if (!served_[static_cast<size_t>(r)]) return false;
    }
    return true;
  }

  const DotBoard& b_;
  int cap_;
  long long limit_;
  int n_;
  int empty_ = 0;
  std::vector<int> owner_;
  std::vector<char> pass_;
  std::vector<int> neighbours_;  // four slots a cell, the first `degree_` of them used
  std::vector<int> degree_;
  std::vector<int> ends_;  // per line its two open ends, growing from its first and its second dot
  std::vector<char> done_;
  std::vector<int> region_;
  std::vector<int> stack_;
  std::vector<char> served_;
  int forced_ = -1;
  DotCount result_;
  Rng* rng_ = nullptr;
  std::vector<std::vector<uint8_t>>* found_ = nullptr;
  std::vector<uint8_t> sides_;  // per cell the sides its line leaves by, bit s for side s (east, south, west, north)
};

// 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, ...: the run lengths of a restart schedule that is never far from the best fixed
// length for a search whose effort is heavy-tailed.
long long luby(int i) {
  for (int k = 1;; ++k) {
    if (i == (1 << k) - 1) return 1ll << (k - 1);
    if (i < (1 << k) - 1) return luby(i - (1 << (k - 1)) + 1);
  }
}

struct Sizes {
  Size2 from;
  Size2 to;
};

}  // namespace

DotCount countFillings(const DotBoard& board, int cap, long long nodeLimit) {
  return FillSolver(board, cap, nodeLimit).run();
}

DotCount countFillingsRestarting(const DotBoard& board, int cap, long long nodeBudget, uint64_t seed) {
  Rng rng(seed);
  std::vector<std::vector<uint8_t>> found;
  DotCount total;
  for (int run = 1; total.nodes < nodeBudget; ++run) {
    FillSolver solver(board, cap, std::min(nodeBudget - total.nodes, 500 * luby(run)));
    solver.shuffle(&rng, &found);
    const DotCount count = solver.run();
    total.nodes += count.nodes;
    total.solutions = static_cast<int>(found.size());
    if (!count.aborted) return total;
  }
  total.aborted = true;
  return total;
}

std::vector<LevelTile> colorLineTiles(const std::vector<std::vector<int>>& lines, int cols) {
  std::vector<LevelTile> tiles;
  for (size_t k = 0; k < lines.size(); ++k) {
    std::vector<LevelTile> line = lineTiles(lines[k], cols, {}, static_cast<int>(k));
    // Both ends are dots of the colour.
    if (line.size() >= 2) line.back().tileID = static_cast<int>(k) * 20;
    tiles.insert(tiles.end(), line.begin(), line.end());
  }
  return tiles;
}

std::vector<std::vector<int>> randomLines(int cols, int rows, int maxLength, Rng& rng) {
  const int n = cols * rows;
  std::vector<int> owner(static_cast<size_t>(n), -1);
  std::vector<std::vector<int>> lines;
  // Each cell's neighbours, east, south, west, north (-1 off the board).
  std::vector<int> around(static_cast<size_t>(n) * 4);
  for (int i = 0; i < n; ++i) {
    for (int s = 0; s < 4; ++s) {
      const int c = i % cols + kDx[s], r = i / cols + kDy[s];
      around[static_cast<size_t>(i * 4 + s)] = c >= 0 && r >= 0 && c < cols && r < rows ? c + r * cols : -1;
    }
  }
  auto freeAround = [&](int i) {
    int count = 0;
    for (int s = 0; s < 4; ++s) {
      const int j = around[static_cast<size_t>(i * 4 + s)];
      if (j >= 0 && owner[static_cast<size_t>(j)] == -1) ++count;
    }
    return count;
  };
  // A line may not run beside itself: the new cell touches only the head of its own line.
  auto touchesOwnLine = [&](int i, int line, int head) {
    for (int s = 0; s < 4; ++s) {
      const int j = around[static_cast<size_t>(i * 4 + s)];
      if (j >= 0 && j != head && owner[static_cast<size_t>(j)] == line) return true;
    }
    return false;
  };
  std::vector<int> options;
  auto grow = [&](std::vector<int>& line, int id, int length) {
    while (static_cast<int>(line.size()) < length) {
      const int head = line.back();
      options.clear();
      for (int s = 0; s < 4; ++s) {
        const int j = around[static_cast<size_t>(head * 4 + s)];
        if (j >= 0 && owner[static_cast<size_t>(j)] == -1 && !touchesOwnLine(j, id, head)) options.push_back(j);
      }
      if (options.empty()) return;
      rng.shuffle(options);
      int next = options[0];
      if (!rng.chance(30)) {
        for (const int j : options)
          if (freeAround(j) < freeAround(next)) next = j;
      }
      owner[static_cast<size_t>(next)] = id;
      line.push_back(next);
    }
  };
  std::vector<int> order(static_cast<size_t>(n));
  for (;;) {
    // Each line starts on the free cell with the fewest free neighbours (ties at random).
    int start = -1, fewest = 5;
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    rng.shuffle(order);
    for (const int i : order) {
      if (owner[static_cast<size_t>(i)] != -1) continue;
      const int f = freeAround(i);
      if (f < fewest) {
        fewest = f;
        start = i;
        if (f == 0) break;
      }
    }
    if (start < 0) break;
    const int id = static_cast<int>(lines.size());
    std::vector<int> line{start};
    owner[static_cast<size_t>(start)] = id;
    const int length = rng.range(3, maxLength);
    grow(line, id, length);
    if (static_cast<int>(line.size()) < length) {
      std::reverse(line.begin(), line.end());
      grow(line, id, length);
    }
    if (line.size() < 3) return {};
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::vector<int>> uniqueColorLines(int cols, int rows, int longest, Rng& rng, DotCount* count) {
  for (int attempt = 0; attempt < 4000; ++attempt) {
    std::vector<std::vector<int>> trial = randomLines(cols, rows, longest, rng);
    if (trial.empty() || trial.size() > static_cast<size_t>(kMaxColours)) continue;
    const DotCount c = countFillings(dotBoardOf(trial, cols, rows), 2, 200000);
    if (c.aborted || c.solutions != 1) continue;
    if (count) *count = c;
    return trial;
  }
  return {};
}

DotBoard dotBoardOf(const std::vector<std::vector<int>>& lines, int cols, int rows) {
  DotBoard board{cols, rows, {}};
  for (const auto& line : lines) board.dots.push_back({line.front(), line.back()});
  return board;
}

Level makeColorLines(const MapRequest& request) {
  Rng rng(request.seed);
  std::vector<std::vector<int>> lines;
  int cols = 0;
  int rows = 0;
  DotCount count;
  if (request.difficulty == 0 && request.index == 0) {
    // The tutorial's board: three colours on 4 x 4, drawn in the order the hand shows them.
    cols = rows = 4;
    lines = {{0, 1, 2, 3, 7, 11}, {9, 13, 14, 15}, {10, 6, 5, 4, 8, 12}};
  } else {
    static const std::vector<Sizes> kSizes = {{{5, 5}, {6, 7}}, {{6, 7}, {7, 8}}, {{7, 8}, {8, 9}}, {{8, 9}, {9, 10}}};
    // Longest line drawn, per difficulty: fewer, longer lines leave more ways to go wrong.
    static constexpr int kLongest[4] = {7, 10, 14, 18};
    const Sizes& s = kSizes[static_cast<size_t>(request.difficulty)];
    const int p = request.progress();
    cols = s.from.cols + (s.to.cols - s.from.cols) * p / 1000;
    rows = s.from.rows + (s.to.rows - s.from.rows) * p / 1000;
    lines = uniqueColorLines(cols, rows, kLongest[request.difficulty], rng, &count);
    if (lines.empty()) return {};
  }
  if (count.solutions == 0) count = countFillings(dotBoardOf(lines, cols, rows));
  Level level;
  level.tiles = colorLineTiles(lines, cols);
  level.stats.cols = cols;
  level.stats.rows = rows;
  level.stats.effort = count.nodes;
  level.stats.depth = static_cast<long long>(lines.size());
  level.stats.solutions = count.solutions;
  return level;
}

}  // namespace levelgen
