#include "tools/levelgen/modes/CrossPath.h"

#include <algorithm>
#include <string>

#include "tools/levelgen/Puzzles.h"
#include "tools/levelgen/TileRules.h"

namespace levelgen {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------------------------------------------

// The source colours come from a bag of twelve, so a board keeps them distinct only up to twelve sources.
constexpr int kMaxSources = 12;

constexpr int kSourceShape = 13;
constexpr int kStraightShape = 1;
constexpr int kEndShape = 0;
constexpr int kWallShape = 4;

// The direction an end piece faces when its open side looks back at a source in direction d from it.
constexpr int kEndDirFor[4] = {1, 2, 3, 0};

int shapeOf(int id) { return TileRules::shapeOf(id); }

// ---------------------------------------------------------------------------------------------------------------
// Solver: sources are placed one at a time, the most constrained first. Before each choice every free cell must
// still be reachable by an unplaced source; a cell only one source can reach forces that branch to reach it.
// ---------------------------------------------------------------------------------------------------------------

constexpr int kWall = -2;
constexpr int kFree = -1;

class CrossSearch {
 public:
  CrossSearch(const CrossBoard& board, int limit, long long maxNodes)
      : b_(board),
        limit_(limit),
        maxNodes_(maxNodes),
        owner_(board.wall.size(), kFree),
        placed_(board.sources.size(), 0),
        current_(board.sources.size()) {
    for (size_t i = 0; i < owner_.size(); ++i)
      if (b_.wall[i]) owner_[i] = kWall;
    for (size_t s = 0; s < b_.sources.size(); ++s)
      owner_[static_cast<size_t>(b_.index(b_.sources[s].col, b_.sources[s].row))] = static_cast<int>(s);
  }

  CrossSolve run() {
    recurse();
    return out_;
  }

 private:
  struct Bounds {
    std::array<int, 4> lo{}, hi{};
  };

  int cellAt(int s, int d, int k) const {
    const CrossSource& src = b_.sources[static_cast<size_t>(s)];
    const int c = src.col + kCrossStepCol[d] * k, r = src.row + kCrossStepRow[d] * k;
    return b_.inside(c, r) ? b_.index(c, r) : -1;
  }

  int reach(int s, int d) const {
    const int cap = b_.sources[static_cast<size_t>(s)].number;
    int k = 0;
    while (k < cap) {
      const int cell = cellAt(s, d, k + 1);
      if (cell < 0 || owner_[static_cast<size_t>(cell)] != kFree) break;
      ++k;
    }
    return k;
  }

  // Per unplaced source the range of each branch; false when some free cell can no longer be covered.
  bool bounds(std::vector<Bounds>& out) const {
    const size_t n = b_.sources.size();
    out.assign(n, {});
    // For each free cell: how many sources reach it, and the last one seen (with its direction and distance).
    std::vector<int> reachers(owner_.size(), 0), who(owner_.size(), -1), whoDir(owner_.size(), 0),
        whoDist(owner_.size(), 0);
    for (size_t s = 0; s < n; ++s) {
      if (placed_[s]) continue;
      for (int d = 0; d < 4; ++d) {
        out[s].hi[static_cast<size_t>(d)] = reach(static_cast<int>(s), d);
        for (int k = 1; k <= out[s].hi[static_cast<size_t>(d)]; ++k) {
          const size_t cell = static_cast<size_t>(cellAt(static_cast<int>(s), d, k));
          ++reachers[cell];
          who[cell] = static_cast<int>(s);
          whoDir[cell] = d;
          whoDist[cell] = k;
        }
      }
    }
    for (size_t cell = 0; cell < owner_.size(); ++cell) {
      if (owner_[cell] != kFree) continue;
      if (reachers[cell] == 0) return false;
      if (reachers[cell] == 1) {
        int& lo = out[static_cast<size_t>(who[cell])].lo[static_cast<size_t>(whoDir[cell])];
        lo = std::max(lo, whoDist[cell]);
      }
    }
    return true;
  }

  // Calls f(branches) for every way source s can spend its number within its bounds; f answers false to stop.
  template <class F>
  void forEachOption(int s, const Bounds& bd, F&& f) const {
    const int number = b_.sources[static_cast<size_t>(s)].number;
    std::array<int, 4> br{};
    for (br[0] = bd.lo[0]; br[0] <= bd.hi[0]; ++br[0])
      for (br[1] = bd.lo[1]; br[1] <= bd.hi[1]; ++br[1])
        for (br[2] = bd.lo[2]; br[2] <= bd.hi[2]; ++br[2]) {
          br[3] = number - br[0] - br[1] - br[2];
          if (br[3] < bd.lo[3]) break;
          if (br[3] > bd.hi[3]) continue;
          if (!f(br)) return;
        }
  }

  void setBranches(int s, const std::array<int, 4>& br, int value) {
    for (int d = 0; d < 4; ++d)
      for (int k = 1; k <= br[static_cast<size_t>(d)]; ++k) owner_[static_cast<size_t>(cellAt(s, d, k))] = value;
  }

  void recurse() {
    if (out_.solutions >= limit_ || out_.aborted) return;
    if (++out_.nodes > maxNodes_) {
      out_.aborted = true;
      return;
    }
    std::vector<Bounds> bd;
    if (!bounds(bd)) return;
    int best = -1;
    long long bestCount = 0;
    for (size_t s = 0; s < b_.sources.size(); ++s) {
      if (placed_[s]) continue;
      long long count = 0;
      forEachOption(static_cast<int>(s), bd[s], [&](const std::array<int, 4>&) { return ++count < 1000; });
      if (count == 0) return;
      if (best < 0 || count < bestCount) {
        best = static_cast<int>(s);
        bestCount = count;
        if (count == 1) break;
      }
    }
    if (best < 0) {
      // Every source is placed and no free cell is left over (bounds() would have refused one).
      if (out_.solutions++ == 0) out_.first = current_;
      return;
    }
    if (bestCount > 1) ++out_.guesses;
    const size_t sb = static_cast<size_t>(best);
    placed_[sb] = 1;
    forEachOption(best, bd[sb], [&](const std::array<int, 4>& br) {
      setBranches(best, br, best);
      current_[sb] = br;
      recurse();
      setBranches(best, br, kFree);
      return out_.solutions < limit_ && !out_.aborted;
    });
    placed_[sb] = 0;
  }

  const CrossBoard& b_;
  int limit_;
  long long maxNodes_;
  std::vector<int> owner_;
  std::vector<char> placed_;
  std::vector<std::array<int, 4>> current_;
  CrossSolve out_;
};

// ---------------------------------------------------------------------------------------------------------------
// Generator: walls first, then sources in random cells, each growing random straight branches over cells no
// one owns yet, until every cell belongs to someone. The solver keeps a board only when its solution is unique.
// ---------------------------------------------------------------------------------------------------------------

struct CrossParams {
  std::vector<Size2> sizes;  // walked from the first map of the world to the last
  int wallsLo, wallsHi;      // walls placed before the sources
  int lenLo, lenHi;          // cells a source aims to cover
  int straightPercent;       // chance that a growing source goes on in the direction it took last
  int wanted;                // unique candidates compared
  Prefer prefer;
};

const CrossParams& paramsFor(int difficulty) {
  static const CrossParams table[4] = {
      {{{4, 4}, {4, 5}, {5, 5}}, 0, 1, 2, 4, 30, 3, Prefer::Easiest},
      {{{5, 5}, {5, 6}, {6, 6}}, 0, 2, 2, 5, 45, 6, Prefer::Hardest},
      {{{6, 6}, {6, 7}, {7, 7}}, 1, 3, 3, 6, 60, 15, Prefer::Hardest},
      {{{7, 7}, {7, 8}}, 1, 4, 3, 7, 70, 40, Prefer::Hardest},
  };
  return table[std::clamp(difficulty, 0, 3)];
}

bool growBoard(int cols, int rows, const CrossParams& p, Rng& rng, CrossBoard& board) {
  board = {};
  board.cols = cols;
  board.rows = rows;
  const int cells = cols * rows;
  board.wall.assign(static_cast<size_t>(cells), 0);
  std::vector<char> taken(static_cast<size_t>(cells), 0);
  int walls = rng.range(p.wallsLo, p.wallsHi);
  for (int w = 0; w < walls; ++w) {
    const int cell = rng.below(cells);
    board.wall[static_cast<size_t>(cell)] = taken[static_cast<size_t>(cell)] = 1;
  }
  std::vector<int> order(static_cast<size_t>(cells));
  for (int i = 0; i < cells; ++i) order[static_cast<size_t>(i)] = i;
  rng.shuffle(order);
  for (int cell : order) {
    if (taken[static_cast<size_t>(cell)]) continue;
    CrossSource src;
    src.col = cell % cols;
    src.row = cell / cols;
    taken[static_cast<size_t>(cell)] = 1;
    const int aim = rng.range(p.lenLo, p.lenHi);
    int last = -1;
    while (src.number < aim) {
      std::vector<int> open;
      for (int d = 0; d < 4; ++d) {
        const int k = src.branches[static_cast<size_t>(d)] + 1;
        const int c = src.col + kCrossStepCol[d] * k, r = src.row + kCrossStepRow[d] * k;
        if (board.inside(c, r) && !taken[static_cast<size_t>(board.index(c, r))]) open.push_back(d);
      }
      if (open.empty()) break;
      int d = rng.pick(open);
      if (last >= 0 && std::find(open.begin(), open.end(), last) != open.end() && rng.chance(p.straightPercent))
        d = last;
      const int k = ++src.branches[static_cast<size_t>(d)];
      taken[static_cast<size_t>(board.index(src.col + kCrossStepCol[d] * k, src.row + kCrossStepRow[d] * k))] = 1;
      ++src.number;
      last = d;
    }
    if (src.number == 0) {
      // A cell shut in by its neighbours: a wall if the budget allows, else the attempt fails.
      if (walls >= p.wallsHi) return false;
      ++walls;
      board.wall[static_cast<size_t>(cell)] = 1;
      continue;
    }
    board.sources.push_back(src);
    if (static_cast<int>(board.sources.size()) > kMaxSources) return false;
  }
  std::sort(board.sources.begin(), board.sources.end(), [&](const CrossSource& a, const CrossSource& b) {
    return board.index(a.col, a.row) < board.index(b.col, b.row);
  });
  // The board's bounds come from the tiles; walls are listed, so an outer row of walls keeps its place.
  return true;
}

void fillCrossStats(Level& level, const CrossSolve& solve) {
  const BoardSize b = boardSize(level.tiles);
  level.stats.cols = b.cols;
  level.stats.rows = b.rows;
  level.stats.effort = solve.nodes;
  level.stats.depth = solve.guesses;
  level.stats.solutions = solve.solutions;
}

}  // namespace

CrossSolve solveCross(const CrossBoard& board, int limit, long long maxNodes) {
  return CrossSearch(board, limit, maxNodes).run();
}

bool crossBoardFromTiles(const std::vector<LevelTile>& tiles, CrossBoard& board, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  const BoardSize size = boardSize(tiles);
  board = {};
  board.cols = size.cols;
  board.rows = size.rows;
  const size_t cells = static_cast<size_t>(size.cols * size.rows);
  // Cells without a tile are walls: the game fills them with locked stones.
  board.wall.assign(cells, 1);
  std::vector<const LevelTile*> at(cells, nullptr);
  for (const LevelTile& t : tiles) {
    if (!board.inside(t.col, t.row)) return fail("a tile lies outside the board");
    const size_t i = static_cast<size_t>(board.index(t.col, t.row));
    if (at[i]) return fail("two tiles in cell (" + std::to_string(t.col) + ", " + std::to_string(t.row) + ")");
    at[i] = &t;
    board.wall[i] = shapeOf(t.tileID) == kWallShape ? 1 : 0;
  }
  std::vector<int> owner(cells, -1);
  for (size_t i = 0; i < cells; ++i) {
    if (!at[i] || shapeOf(at[i]->tileID) != kSourceShape) continue;
    CrossSource src;
    src.col = static_cast<int>(i) % board.cols;
    src.row = static_cast<int>(i) / board.cols;
    for (int d = 0; d < 4; ++d) {
      // The same walk as the game's own reading of a solution: straights along the branch, one end facing back.
      for (int k = 1;; ++k) {
        const int c = src.col + kCrossStepCol[d] * k, r = src.row + kCrossStepRow[d] * k;
        if (!board.inside(c, r)) break;
        const LevelTile* t = at[static_cast<size_t>(board.index(c, r))];
        if (!t) break;
        const int shape = shapeOf(t->tileID);
        if (shape == kWallShape || shape == kSourceShape) break;
        if (shape == kEndShape) {
          if (t->dir == kEndDirFor[d]) ++src.branches[static_cast<size_t>(d)];
          break;
        }
        if ((t->dir % 2) != (d % 2)) break;
        ++src.branches[static_cast<size_t>(d)];
      }
      for (int k = 1; k <= src.branches[static_cast<size_t>(d)]; ++k) {
        const size_t cell =
            static_cast<size_t>(board.index(src.col + kCrossStepCol[d] * k, src.row + kCrossStepRow[d] * k));
        if (owner[cell] >= 0) return fail("two branches cover one cell");
        owner[cell] = static_cast<int>(board.sources.size());
      }
      src.number += src.branches[static_cast<size_t>(d)];
    }
    owner[i] = static_cast<int>(board.sources.size());
    board.sources.push_back(src);
  }
  for (size_t i = 0; i < cells; ++i) {
    if (!board.wall[i] && owner[i] < 0) {
      return fail("cell (" + std::to_string(static_cast<int>(i) % board.cols) + ", " +
                  std::to_string(static_cast<int>(i) / board.cols) + ") belongs to no source's solution");
    }
  }
  return true;
}

std::vector<LevelTile> crossTiles(const CrossBoard& board) {
  std::vector<LevelTile> byCell(static_cast<size_t>(board.cols * board.rows));
  std::vector<char> used(byCell.size(), 0);
  auto put = [&](int c, int r, int id, int dir) {
    LevelTile t;
    t.col = c;
    t.row = r;
    t.tileID = id;
    t.dir = t.solutionDir = dir;
    byCell[static_cast<size_t>(board.index(c, r))] = t;
    used[static_cast<size_t>(board.index(c, r))] = 1;
  };
  for (int i = 0; i < board.cols * board.rows; ++i)
    if (board.wall[static_cast<size_t>(i)]) put(i % board.cols, i / board.cols, kCrossWallID, 0);
  for (const CrossSource& s : board.sources) {
    put(s.col, s.row, kCrossSourceID, 0);
    for (int d = 0; d < 4; ++d) {
      const int len = s.branches[static_cast<size_t>(d)];
      for (int k = 1; k <= len; ++k) {
        const int c = s.col + kCrossStepCol[d] * k, r = s.row + kCrossStepRow[d] * k;
        if (k == len)
          put(c, r, kCrossEndID, kEndDirFor[d]);
        else
          put(c, r, kCrossStraightID, d % 2);
      }
    }
  }
  std::vector<LevelTile> out;
  for (size_t i = 0; i < byCell.size(); ++i)
    if (used[i]) out.push_back(byCell[i]);
  return out;
}

CrossBoard crossTutorialBoard() {
  // 4 x 4: sources in cells 0, 3 and 14; walls at (1, 1) and (1, 2). The top-left source runs two east and three
  // south, the top-right one three south, the bottom one one west and two north: the gestures' three drags each.
  CrossBoard b;
  b.cols = b.rows = 4;
  b.wall.assign(16, 0);
  b.wall[static_cast<size_t>(b.index(1, 1))] = 1;
  b.wall[static_cast<size_t>(b.index(1, 2))] = 1;
  b.sources = {{0, 0, 5, {2, 3, 0, 0}}, {3, 0, 3, {0, 3, 0, 0}}, {2, 3, 3, {0, 0, 1, 2}}};
  return b;
}

Level makeCrossPath(const MapRequest& request) {
  Level level;
  if (request.difficulty == 0 && request.index == 0) {  // the Beginner board the tutorial hand plays
    level.tiles = crossTiles(crossTutorialBoard());
    fillCrossStats(level, solveCross(crossTutorialBoard()));
    return level;
  }
  const CrossParams& p = paramsFor(request.difficulty);
  const Size2 size = byProgress(p.sizes, request);
  Rng rng(request.seed);
  CrossBoard best;
  CrossSolve bestSolve;
  bool have = false;
  int unique = 0;
  for (int attempt = 0; attempt < 4000 && unique < p.wanted; ++attempt) {
    CrossBoard board;
    if (!growBoard(size.cols, size.rows, p, rng, board)) continue;
    CrossSolve solve = solveCross(board, 2, 200000);
    if (solve.aborted || solve.solutions != 1) continue;
    ++unique;
    const bool better =
        !have || (p.prefer == Prefer::Hardest ? solve.nodes > bestSolve.nodes : solve.nodes < bestSolve.nodes);
    if (better) {
      best = std::move(board);
      bestSolve = std::move(solve);
      have = true;
    }
  }
  if (!have) return level;
  level.tiles = crossTiles(best);
  fillCrossStats(level, bestSolve);
  return level;
}

}  // namespace levelgen
