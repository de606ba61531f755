// Slide: pipe pieces slide into empty neighbouring cells until a pipe joins the start piece to the goal.
// A level is a solved board (a path from start to goal, fixed pieces, loose blockers and a few empty
// cells) scrambled by random slides; a breadth-first search then finds the fewest slides back, which is
// the level's difficulty and the solution kept in the side file.
#include <algorithm>

#include "tools/levelgen/Net.h"
#include "tools/levelgen/SlideSolver.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

const std::vector<std::vector<Size2>> kSlideSizes = {
    {{3, 3}, {3, 4}, {4, 4}},
    {{4, 4}, {4, 5}},
    {{4, 5}, {5, 5}},
    {{5, 5}, {5, 6}},
};
// Fewest slides, from the first map of a world to the last.
constexpr int kMovesFirst[4] = {2, 4, 6, 9};
constexpr int kMovesLast[4] = {5, 8, 11, 14};
constexpr int kEmptyCells[4] = {2, 2, 2, 2};
// Share of pieces off the path that are fixed (the rest are loose blockers that a hint clears).
constexpr int kFixedFillerPercent[4] = {55, 45, 45, 45};
constexpr int kFixedPathPercent[4] = {35, 25, 20, 20};
constexpr long long kStateLimit = 120000;

constexpr int kSlideFamily = 7;
constexpr int kStartShape = 15;  // end code 3: where the pipe starts
constexpr int kGoalShape = 0;    // end code 2: where it must arrive

// A random self-avoiding path of `length` cells, or empty when the walk got stuck.
std::vector<int> randomPath(const Net& grid, int length, Rng& rng) {
  std::vector<int> path{rng.below(grid.size())};
  std::vector<char> used(static_cast<size_t>(grid.size()), 0);
  used[path[0]] = 1;
  while (static_cast<int>(path.size()) < length) {
    std::vector<int> next;
    for (int s = 0; s < 4; ++s) {
      const int j = grid.neighbour(path.back(), s);
      if (j >= 0 && !used[j]) next.push_back(j);
    }
    if (next.empty()) return {};
    path.push_back(rng.pick(next));
    used[path.back()] = 1;
  }
  return path;
}

int sideTowards(const Net& grid, int from, int to) {
  for (int s = 0; s < 4; ++s)
    if (grid.neighbour(from, s) == to) return s;
  return 0;
}

// The 3 x 3 board of the first-time tutorial: the hand drags the middle piece one cell right, which closes
// the pipe from the start piece above to the goal below. The middle piece's other neighbours are taken, so
// that slide is the only one it can make.
Level tutorialSlide(const TileRules& rules) {
  auto tile = [&](int c, int r, int shape, int mask, bool fixed, bool path) {
    LevelTile t;
    t.col = c;
    t.row = r;
    t.tileID = kSlideFamily * 20 + shape;
    t.dir = t.solutionDir = rules.shapeForMask(mask).dir;
    t.flagH = fixed;
    t.flagE = path;
    return t;
  };
  const int corner = rules.shapeForMask(1 | 2).shape, straight = rules.shapeForMask(1 | 4).shape;
  Level level;
  level.tiles = {
      tile(0, 0, corner, 1 | 2, true, false),    tile(1, 0, straight, 1 | 4, false, false),
      tile(2, 0, kStartShape, 2, false, false),  tile(0, 1, straight, 2 | 8, false, false),
      tile(1, 1, straight, 2 | 8, false, true),  tile(0, 2, corner, 1 | 8, true, false),
      tile(1, 2, straight, 1 | 4, false, false), tile(2, 2, kGoalShape, 8, false, false),
  };
  level.side.slides = {{1, 1, 2, 1}};
  const SlideSearch search = solveSlides(SlideBoard(level.tiles, rules), kStateLimit);
  level.stats = {3, 3, static_cast<long long>(search.moves.size()), search.states, 1};
  return level;
}

}  // namespace

Level makeSlide(const MapRequest& request, const TileRules& rules) {
  if (request.difficulty == 0 && request.index == 0) return tutorialSlide(rules);
  Rng rng(request.seed);
  const int d = request.difficulty;
  const Size2 size = byProgress(kSlideSizes[d], request);
  const int lo = kMovesFirst[d] + (kMovesLast[d] - kMovesFirst[d]) * request.progress() / 1000;
  const int hi = lo + 1 + d / 2;
  const int cells = size.cols * size.rows;
  const int minPath = std::max(3, cells / 4), maxPath = std::max(minPath, cells / 2);
  const int corner = rules.shapeForMask(1 | 2).shape, straight = rules.shapeForMask(1 | 4).shape;
  const std::vector<int> fillerMasks = {1 | 4, 2 | 8, 1 | 2, 2 | 4, 4 | 8, 8 | 1};

  Level best;
  long long bestGap = -1;
  for (int attempt = 0; attempt < 200; ++attempt) {
    Net grid(size.cols, size.rows);
    const std::vector<int> path = randomPath(grid, rng.range(minPath, maxPath), rng);
    if (path.empty()) continue;
    std::vector<int> role(static_cast<size_t>(cells), 0);  // 1 path, 2 empty
    for (int i : path) role[i] = 1;
    std::vector<int> others;
    for (int i = 0; i < cells; ++i)
      if (!role[i]) others.push_back(i);
    if (static_cast<int>(others.size()) < kEmptyCells[d]) continue;
    rng.shuffle(others);
    for (int k = 0; k < kEmptyCells[d]; ++k) role[others[k]] = 2;

    std::vector<LevelTile> tiles;
    for (size_t k = 0; k < path.size(); ++k) {
      int mask = 0;
      if (k > 0) mask |= 1 << sideTowards(grid, path[k], path[k - 1]);
      if (k + 1 < path.size()) mask |= 1 << sideTowards(grid, path[k], path[k + 1]);
      const ShapeDir sd = rules.shapeForMask(mask);
      LevelTile t;
      t.col = grid.colOf(path[k]);
      t.row = grid.rowOf(path[k]);
      t.dir = t.solutionDir = sd.dir;
      const bool end = k == 0 || k + 1 == path.size();
      t.tileID = kSlideFamily * 20 + (k == 0 ? kStartShape : (end ? kGoalShape : sd.shape));
      if (!end) {
        t.flagH = rng.chance(kFixedPathPercent[d]);
        t.flagE = !t.flagH;
      }
      tiles.push_back(t);
    }
    for (int i = 0; i < cells; ++i) {
      if (role[i] != 0) continue;
      const int mask = rng.pick(fillerMasks);
      const ShapeDir sd = rules.shapeForMask(mask);
      LevelTile t;
      t.col = grid.colOf(i);
      t.row = grid.rowOf(i);
      t.tileID = kSlideFamily * 20 + (sd.shape == 8 ? corner : straight);
      t.dir = t.solutionDir = sd.dir;
      t.flagH = rng.chance(kFixedFillerPercent[d]);
      tiles.push_back(t);
    }

    // Scramble by random slides (never straight back), then search the fewest slides home. `occupant`
    // follows each tile through the slides so the level lists it where the scramble left it.
    SlideBoard board(tiles, rules);
    std::vector<int> occupant(static_cast<size_t>(cells), -1);
    for (size_t k = 0; k < tiles.size(); ++k) occupant[tiles[k].col + size.cols * tiles[k].row] = static_cast<int>(k);
    SlideMove last{-1, -1, -1, -1};
    const int walk = hi * 2 + rng.below(hi * 2 + 1);
    for (int step = 0; step < walk; ++step) {
      std::vector<SlideMove> moves = board.moves();
      moves.erase(std::remove_if(moves.begin(), moves.end(),
                                 [&](const SlideMove& m) {
                                   return m.fromCol == last.toCol && m.fromRow == last.toRow &&
                                          m.toCol == last.fromCol && m.toRow == last.fromRow;
                                 }),
                  moves.end());
      if (moves.empty()) break;
      last = rng.pick(moves);
      board.apply(last);
      const int from = last.fromCol + size.cols * last.fromRow, to = last.toCol + size.cols * last.toRow;
      occupant[to] = occupant[from];
      occupant[from] = -1;
    }
    if (board.solved()) continue;
    const SlideSearch search = solveSlides(board, kStateLimit);
    if (!search.found) continue;
    const int moves = static_cast<int>(search.moves.size());
    std::vector<LevelTile> start;
    for (int i = 0; i < cells; ++i) {
      if (occupant[i] < 0) continue;
      LevelTile t = tiles[static_cast<size_t>(occupant[i])];
      t.col = i % size.cols;
      t.row = i / size.cols;
      start.push_back(t);
    }
    const BoardSize span = boardSize(start);
    int minCol = size.cols, minRow = size.rows;
    for (const LevelTile& t : start) {
      minCol = std::min(minCol, t.col);
      minRow = std::min(minRow, t.row);
    }
    if (span.cols != size.cols || span.rows != size.rows || minCol != 0 || minRow != 0) continue;
    // Keep the level nearest the wanted number of slides.
    const long long gap = moves < lo ? lo - moves : (moves > hi ? moves - hi : 0);
    if (bestGap < 0 || gap < bestGap) {
      bestGap = gap;
      best = Level{};
      best.tiles = start;
      best.side.slides = search.moves;
      best.stats = {size.cols, size.rows, moves, search.states, 1};
    }
    if (gap == 0) break;
  }
  return best;
}

}  // namespace levelgen
