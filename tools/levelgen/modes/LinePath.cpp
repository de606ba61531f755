// Number Maze (game type 10) and One Line (game type 14): one line from a start dot through every free cell.
//
// solver -> line tiles -> Number Maze generator -> One Line generator
#include "tools/levelgen/modes/LinePath.h"

#include <algorithm>

#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

// ---------------------------------------------------------------------------------------------------------------
// Solver: depth-first along the line, pruned by connectivity of the cells left and by dead ends (a free cell
// with a single way in can only be where the line ends, and there is one end).

class LineSolver {
 public:
  LineSolver(const LineBoard& board, int cap, long long nodeLimit)
      : b_(board), cap_(cap), limit_(nodeLimit), n_(board.cols * board.rows), used_(static_cast<size_t>(n_), 0) {
    for (int i = 0; i < n_; ++i) {
      if (!b_.wall[static_cast<size_t>(i)]) ++free_;
      top_ = std::max(top_, b_.number[static_cast<size_t>(i)]);
    }
    neighbours_.resize(static_cast<size_t>(n_));
    for (int i = 0; i < n_; ++i) {
      const int c = i % b_.cols, r = i / b_.cols;
      for (int s = 0; s < 4; ++s) {
        const int nc = c + kDx[s], nr = r + kDy[s];
        if (nc < 0 || nr < 0 || nc >= b_.cols || nr >= b_.rows) continue;
        const int j = nc + nr * b_.cols;
        if (!b_.wall[static_cast<size_t>(j)]) neighbours_[static_cast<size_t>(i)].push_back(j);
      }
    }
  }

  LineCount run() {
    if (b_.start < 0 || b_.start >= n_ || b_.wall[static_cast<size_t>(b_.start)]) return result_;
    used_[static_cast<size_t>(b_.start)] = 1;
    path_.push_back(b_.start);
    search(b_.start, 1);
    return result_;
  }

 private:
  bool done() const { return result_.solutions >= cap_ || result_.aborted; }

  void search(int head, int want) {
    if (++result_.nodes > limit_) {
      result_.aborted = true;
      return;
    }
    if (static_cast<int>(path_.size()) == free_) {
      if (want > top_ && (b_.end < 0 || head == b_.end)) {
        ++result_.solutions;
        (result_.solutions == 1 ? result_.first : result_.second) = path_;
      }
      return;
    }
    for (const int next : neighbours_[static_cast<size_t>(head)]) {
      if (used_[static_cast<size_t>(next)]) continue;
      // A dot ends the line: it is entered last or not at all.
      if (next == b_.end && static_cast<int>(path_.size()) + 1 < free_) continue;
      const int number = b_.number[static_cast<size_t>(next)];
      if (number >= 0 && number != want) continue;
      used_[static_cast<size_t>(next)] = 1;
      path_.push_back(next);
      if (feasible(next)) search(next, number == want ? want + 1 : want);
      path_.pop_back();
      used_[static_cast<size_t>(next)] = 0;
      if (done()) return;
    }
  }

  bool feasible(int head) {
    const int left = free_ - static_cast<int>(path_.size());
    if (left == 0) return true;
    int ends = 0;
    for (int i = 0; i < n_; ++i) {
      if (b_.wall[static_cast<size_t>(i)] || used_[static_cast<size_t>(i)]) continue;
      int ways = 0;
      for (const int j : neighbours_[static_cast<size_t>(i)]) {
        if (!used_[static_cast<size_t>(j)] || j == head) ++ways;
      }
      if (ways == 0) return false;
      // A cell with a single way in is where the line ends, which an end dot takes for itself.
      if (ways == 1 && ((b_.end >= 0 && i != b_.end) || ++ends > 1)) return false;
    }
    // Every cell left is reachable from the head through cells left.
    stack_.clear();
    seen_.assign(static_cast<size_t>(n_), 0);
    stack_.push_back(head);
    seen_[static_cast<size_t>(head)] = 1;
    int reached = 0;
    while (!stack_.empty()) {
      const int i = stack_.back();
      stack_.pop_back();
      for (const int j : neighbours_[static_cast<size_t>(i)]) {
        if (used_[static_cast<size_t>(j)] || seen_[static_cast<size_t>(j)]) continue;
        seen_[static_cast<size_t>(j)] = 1;
        ++reached;
        stack_.push_back(j);
      }
    }
    return reached == left;
  }

  const LineBoard& b_;
  int cap_;
  long long limit_;
  int n_;
  int free_ = 0;
  int top_ = 0;
  std::vector<char> used_;
  std::vector<std::vector<int>> neighbours_;
  std::vector<int> path_;
  std::vector<int> stack_;
  std::vector<char> seen_;
  LineCount result_;
};

// ---------------------------------------------------------------------------------------------------------------
// Line tiles

int sideBetween(int from, int to, int cols) {
  const int fc = from % cols, fr = from / cols, tc = to % cols, tr = to / cols;
  for (int s = 0; s < 4; ++s) {
    if (fc + kDx[s] == tc && fr + kDy[s] == tr) return s;
  }
  return -1;
}

// The turn that points a dot's or line end's single open side (south when unturned) at side `s`.
int facing(int s) {
  static constexpr int kFacing[4] = {3, 0, 1, 2};  // east, south, west, north
  return s < 0 ? 0 : kFacing[s];
}

struct Piece {
  int shape;
  int dir;
};

Piece pieceForBits(int bits) {
  switch (bits) {
    case 3: return {8, 3};
    case 5: return {1, 0};
    case 6: return {8, 0};
    case 9: return {8, 2};
    case 10: return {1, 1};
    case 12: return {8, 1};
    default: return {-1, 0};
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Paths for the generators

struct Sizes {
  Size2 from;
  Size2 to;
};

Size2 sizeFor(const MapRequest& request, const std::vector<Sizes>& byDifficulty) {
  const Sizes& s = byDifficulty[static_cast<size_t>(std::clamp(request.difficulty, 0, 3))];
  const int p = request.progress();
  return {s.from.cols + (s.to.cols - s.from.cols) * p / 1000, s.from.rows + (s.to.rows - s.from.rows) * p / 1000};
}

// A line walked from a random cell, always into the free neighbour with the fewest free neighbours of its own (ties
// at random, now and then a random step); `thin` forbids closing a 2x2 block of line cells, which leaves corridors.
std::vector<int> walkLine(int cols, int rows, bool thin, int wander, Rng& rng) {
  const int n = cols * rows;
  std::vector<char> used(static_cast<size_t>(n), 0);
  std::vector<int> line{rng.below(n)};
  used[static_cast<size_t>(line[0])] = 1;
  auto freeAround = [&](int i) {
    int count = 0;
    for (int s = 0; s < 4; ++s) {
      const int c = i % cols + kDx[s], r = i / cols + kDy[s];
      if (c >= 0 && r >= 0 && c < cols && r < rows && !used[static_cast<size_t>(c + r * cols)]) ++count;
    }
    return count;
  };
  auto closesBlock = [&](int i) {
    const int c = i % cols, r = i / cols;
    for (int dc = -1; dc <= 0; ++dc) {
      for (int dr = -1; dr <= 0; ++dr) {
        int inLine = 0;
        for (int k = 0; k < 4; ++k) {
          const int cc = c + dc + k % 2, rr = r + dr + k / 2;
          if (cc < 0 || rr < 0 || cc >= cols || rr >= rows) break;
          const int j = cc + rr * cols;
          if (j == i || used[static_cast<size_t>(j)]) ++inLine;
        }
        if (inLine == 4) return true;
      }
    }
    return false;
  };
  for (;;) {
    const int head = line.back();
    std::vector<int> options;
    for (int s = 0; s < 4; ++s) {
      const int c = head % cols + kDx[s], r = head / cols + kDy[s];
      if (c < 0 || r < 0 || c >= cols || r >= rows) continue;
      const int j = c + r * cols;
      if (used[static_cast<size_t>(j)] || (thin && closesBlock(j))) continue;
      options.push_back(j);
    }
    if (options.empty()) break;
    rng.shuffle(options);
    int next = options[0];
    if (!rng.chance(wander)) {
      for (const int j : options) {
        if (freeAround(j) < freeAround(next)) next = j;
      }
    }
    used[static_cast<size_t>(next)] = 1;
    line.push_back(next);
  }
  return line;
}

// The line's bounding box becomes the board: cells renumbered into it, every other cell a wall.
struct Framed {
  LineBoard board;
  std::vector<int> line;
};

Framed frame(const std::vector<int>& line, int cols) {
  int minC = 1 << 20, minR = 1 << 20, maxC = -1, maxR = -1;
  for (const int i : line) {
    minC = std::min(minC, i % cols);
    maxC = std::max(maxC, i % cols);
    minR = std::min(minR, i / cols);
    maxR = std::max(maxR, i / cols);
  }
  Framed out;
  out.board.cols = maxC - minC + 1;
  out.board.rows = maxR - minR + 1;
  const int n = out.board.cols * out.board.rows;
  out.board.wall.assign(static_cast<size_t>(n), true);
  out.board.number.assign(static_cast<size_t>(n), -1);
  for (const int i : line) {
    const int j = (i % cols - minC) + (i / cols - minR) * out.board.cols;
    out.line.push_back(j);
    out.board.wall[static_cast<size_t>(j)] = false;
  }
  out.board.start = out.line.front();
  out.board.number[static_cast<size_t>(out.board.start)] = 0;
  return out;
}

// Numbers along the line in its order: 0 at the start, then 1, 2, ... for the marked positions.
void numberAlong(Framed& f, const std::vector<bool>& marked) {
  int next = 0;
  for (size_t k = 0; k < f.line.size(); ++k) {
    f.board.number[static_cast<size_t>(f.line[k])] = marked[k] ? next++ : -1;
  }
}

Level finish(const Framed& f, bool numbered, const LineCount& count) {
  Level level;
  std::vector<int> numbers;
  for (const int i : f.line) numbers.push_back(numbered ? f.board.number[static_cast<size_t>(i)] : -1);
  level.tiles = lineTiles(f.line, f.board.cols, numbers, 0, f.board.end >= 0);
  level.stats.cols = f.board.cols;
  level.stats.rows = f.board.rows;
  level.stats.effort = count.nodes;
  level.stats.solutions = count.solutions;
  int marks = 0;
  for (const int n : numbers) marks += n > 0 ? 1 : 0;
  level.stats.depth = marks;
  return level;
}

// A fixed line (the first map of a world, traced by the tutorial), given as (col, row) pairs and the positions
// along it that carry numbers.
Framed fixedLine(const std::vector<std::pair<int, int>>& cells, int cols, const std::vector<size_t>& numbered) {
  std::vector<int> line;
  for (const auto& [c, r] : cells) line.push_back(c + r * cols);
  Framed f = frame(line, cols);
  std::vector<bool> marked(f.line.size(), false);
  marked[0] = true;
  for (const size_t k : numbered) marked[k] = true;
  numberAlong(f, marked);
  return f;
}

}  // namespace

LineCount countLines(const LineBoard& board, int cap, long long nodeLimit) {
  return LineSolver(board, cap, nodeLimit).run();
}

std::vector<LevelTile> lineTiles(const std::vector<int>& cells, int cols, const std::vector<int>& numbers, int family,
                                 bool endDot) {
  std::vector<LevelTile> tiles;
  const size_t n = cells.size();
  for (size_t k = 0; k < n; ++k) {
    LevelTile t;
    t.col = cells[k] % cols;
    t.row = cells[k] / cols;
    if (k == 0) {
      t.tileID = family * 20;
      t.dir = n > 1 ? facing(sideBetween(cells[0], cells[1], cols)) : 0;
    } else if (k + 1 == n) {
      t.tileID = family * 20 + (endDot ? 0 : 15);
      t.dir = facing(sideBetween(cells[k], cells[k - 1], cols));
    } else {
      const int bits =
          (1 << sideBetween(cells[k], cells[k - 1], cols)) + (1 << sideBetween(cells[k], cells[k + 1], cols));
      const Piece piece = pieceForBits(bits);
      t.tileID = family * 20 + piece.shape;
      t.dir = piece.dir;
    }
    t.solutionDir = t.dir;
    t.mark = k < numbers.size() && numbers[k] >= 0 ? 1 : 0;
    tiles.push_back(t);
  }
  return tiles;
}

// ---------------------------------------------------------------------------------------------------------------
// Number Maze: a line over nearly the whole board; numbers are added where a second line parts from the first until
// the line is the only one, then (harder worlds) taken away again while it stays the only one.

Level makeNumberMaze(const MapRequest& request) {
  Rng rng(request.seed);
  if (request.difficulty == 0 && request.index == 0) {
    // The tutorial: from the top-left start round to 1 on the left, then along the bottom and up to 2. The
    // hand's line is the only one because a dot waits on 2: a line that ran on past 2 (from the start down to 1,
    // along the bottom, up to 2 and back up through the middle) could not end there.
    Framed f = fixedLine({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}}, 3, {3, 7});
    f.board.end = f.line.back();
    return finish(f, true, countLines(f.board));
  }
  static const std::vector<Sizes> kSizes = {{{4, 4}, {5, 6}}, {{5, 6}, {6, 7}}, {{6, 7}, {7, 8}}, {{7, 8}, {8, 9}}};
  // Share of the numbers kept when thinning them out (per mille of those needed at first), and walls allowed.
  static constexpr int kKeep[4] = {1000, 600, 250, 0};
  static constexpr int kWallsPercent[4] = {6, 8, 10, 12};
  const Size2 size = sizeFor(request, kSizes);
  // Numbers to begin with, one every so many cells; the solver's work per check is capped, and a check that runs
  // out counts as "not yet unique" (another number goes in).
  static constexpr int kSpacing[4] = {3, 4, 5, 5};
  constexpr long long kCheckNodes = 400000;
  for (int attempt = 0; attempt < 200; ++attempt) {
    const std::vector<int> walk = walkLine(size.cols, size.rows, false, 15, rng);
    const int cells = size.cols * size.rows;
    if ((cells - static_cast<int>(walk.size())) * 100 > cells * kWallsPercent[request.difficulty]) continue;
    Framed f = frame(walk, size.cols);
    if (f.board.cols != size.cols || f.board.rows != size.rows) continue;
    std::vector<bool> marked(f.line.size(), false);
    marked.front() = marked.back() = true;
    // Late attempts fall back to many numbers, which always ends in a unique line quickly.
    const int spacing = attempt < 150 ? kSpacing[request.difficulty] : 2;
    for (size_t k = static_cast<size_t>(rng.range(1, spacing)); k + 1 < f.line.size();
         k += static_cast<size_t>(spacing))
      marked[k] = true;
    numberAlong(f, marked);
    LineCount count = countLines(f.board, 2, kCheckNodes);
    for (int rounds = 0; (count.aborted || count.solutions > 1) && rounds < 200; ++rounds) {
      size_t k = 0;
      if (count.aborted) {
        // Into the middle of the longest stretch without a number.
        size_t gapStart = 0, bestStart = 0, bestLength = 0;
        for (size_t j = 1; j < f.line.size(); ++j) {
          if (!marked[j]) continue;
          if (j - gapStart > bestLength) {
            bestLength = j - gapStart;
            bestStart = gapStart;
          }
          gapStart = j;
        }
        k = bestStart + bestLength / 2;
      } else {
        while (k < f.line.size() && k < count.second.size() && f.line[k] == count.second[k]) ++k;
      }
      if (k >= f.line.size() || marked[k]) break;
      marked[k] = true;
      numberAlong(f, marked);
      count = countLines(f.board, 2, kCheckNodes);
    }
    if (count.aborted || count.solutions != 1) continue;
    // Thin the numbers out, keeping at least the share of this difficulty.
    std::vector<size_t> inner;
    for (size_t k = 1; k + 1 < f.line.size(); ++k)
      if (marked[k]) inner.push_back(k);
    rng.shuffle(inner);
    const size_t keepAtLeast = inner.size() * static_cast<size_t>(kKeep[request.difficulty]) / 1000;
    size_t kept = inner.size();
    for (const size_t k : inner) {
      if (kept <= keepAtLeast) break;
      marked[k] = false;
      numberAlong(f, marked);
      const LineCount trial = countLines(f.board, 2, kCheckNodes);
      if (!trial.aborted && trial.solutions == 1) {
        --kept;
      } else {
        marked[k] = true;
        numberAlong(f, marked);
      }
    }
    // The final proof runs without a cap.
    count = countLines(f.board);
    if (count.aborted || count.solutions != 1) continue;
    return finish(f, true, count);
  }
  return {};
}

// ---------------------------------------------------------------------------------------------------------------
// One Line: a corridor-like line (no 2x2 block of line cells), cut back from its end until it is the only line.

Level makeOneLine(const MapRequest& request) {
  Rng rng(request.seed);
  if (request.difficulty == 0 && request.index == 0) {
    // The tutorial: from the top, right along the top row, down, back left along the bottom, up the left side.
    const Framed f = fixedLine(
        {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {1, 1}, {1, 2}}, 4,
        {});
    return finish(f, false, countLines(f.board));
  }
  static const std::vector<Sizes> kSizes = {{{4, 4}, {5, 6}}, {{5, 6}, {6, 7}}, {{6, 7}, {7, 8}}, {{7, 8}, {8, 10}}};
  // Thin corridors in the easy worlds; open areas (more ways to go wrong) in the hard ones.
  static constexpr int kThinPercent[4] = {100, 70, 45, 30};
  const Size2 size = sizeFor(request, kSizes);
  const int cells = size.cols * size.rows;
  for (int attempt = 0; attempt < 400; ++attempt) {
    // Late attempts fall back to corridors, which are unique far more often.
    const bool thin = attempt >= 300 || rng.chance(kThinPercent[request.difficulty]);
    const std::vector<int> walk = walkLine(size.cols, size.rows, thin, 25, rng);
    // The line covers at least this share of the board (a little less in the late attempts).
    const size_t least = static_cast<size_t>(cells) * (attempt < 300 ? 55 : 45);
    if (walk.size() * 100 < least) continue;
    // Cut the tail back a little at a time until the line is the only one.
    for (size_t length = walk.size(); length * 100 >= least; length -= 1 + length / 12) {
      const std::vector<int> part(walk.begin(), walk.begin() + static_cast<long>(length));
      const Framed f = frame(part, size.cols);
      if (f.board.cols != size.cols || f.board.rows != size.rows) break;
      const LineCount count = countLines(f.board, 2, 2000000);
      if (count.aborted) break;
      if (count.solutions == 1) return finish(f, false, count);
      if (length < 2) break;
    }
  }
  return {};
}

}  // namespace levelgen
