// The modes solved by turning tiles: Loops, Pipe Loops, Color Loops, Color Connect and Split.
// Each builds a solved net, proves it has one solution, and scrambles the start.
#include <algorithm>

#include "game/grid/GridWorlds.h"
#include "tools/levelgen/GameTables.h"
#include "tools/levelgen/Net.h"
#include "tools/levelgen/modes/Lines.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

// ---- board sizes and settings per difficulty -------------------------------------------------------------

// Boards are at most seven columns wide and nine rows high: a portrait play area shows about five
// columns at full tile size, and the scene scales larger boards down.
const std::vector<std::vector<Size2>> kLoopSizes = {
    {{3, 3}, {3, 4}, {4, 4}, {4, 5}},
    {{4, 5}, {5, 5}, {5, 6}},
    {{5, 6}, {6, 6}, {6, 7}},
    {{6, 7}, {6, 8}, {7, 8}, {7, 9}},
};
const std::vector<std::vector<Size2>> kColourSizes = {
    {{3, 3}, {3, 4}, {4, 4}},
    {{4, 4}, {4, 5}, {5, 5}},
    {{5, 5}, {5, 6}, {6, 6}},
    {{6, 6}, {6, 7}, {7, 7}, {7, 8}},
};
// Color Connect boards are searched hardest by the solver (only the lines from the ends are checked), so
// they stay a size smaller.
const std::vector<std::vector<Size2>> kConnectSizes = {
    {{3, 3}, {3, 4}, {4, 4}},
    {{4, 4}, {4, 5}},
    {{5, 5}, {5, 6}},
    {{6, 6}, {6, 7}},
};
// Beyond this many solver guesses a Color Connect board is more trial than reasoning.
constexpr long long kConnectMaxGuesses[4] = {20, 60, 400, 2000};
// Fewer joins mean more end pieces and corners, which leave more turns open to doubt.
constexpr int kLoopOpenPercent[4] = {58, 52, 46, 42};
// Loose joins leave many end pieces; most get a second join so the boards read as loops, not as dots.
constexpr int kJoinEndsPercent = 65;

// The skin of each world's pipes (family 0..6 are the pipe skins).
int familyFor(int world) {
  static constexpr int kLoopsPage[kDifficultyCount] = {3, 4, 6, 1};
  static constexpr int kPlainLoops[kDifficultyCount] = {0, 2, 5, 6};
  if (world == 0) return 3;  // the first world
  const int difficulty = difficultyOfWorld(world);
  switch (gameTypeOfWorld(world)) {
    case GameType::Loops: return GridWorlds::isLoopsModeWorld(world) ? kLoopsPage[difficulty] : kPlainLoops[difficulty];
    case GameType::ColorTiles: return 2;
    case GameType::ColorLoops: return 4;
    case GameType::Split: return 1;
    default: return 5;
  }
}

int countShapes(const std::vector<LevelTile>& tiles, std::initializer_list<int> shapes) {
  int n = 0;
  for (const LevelTile& t : tiles)
    if (std::find(shapes.begin(), shapes.end(), TileRules::shapeOf(t.tileID)) != shapes.end()) ++n;
  return n;
}

std::vector<bool> randomHoles(int cols, int rows, int percent, Rng& rng) {
  std::vector<bool> holes(static_cast<size_t>(cols * rows), false);
  for (size_t k = 0; k < holes.size(); ++k) holes[k] = rng.chance(percent);
  return holes;
}

// Whether every row and column of the board keeps at least one tile (the game crops empty borders).
bool spansBoard(const std::vector<LevelTile>& tiles, int cols, int rows) {
  const BoardSize b = boardSize(tiles);
  if (b.cols != cols || b.rows != rows) return false;
  int minCol = cols, minRow = rows;
  for (const LevelTile& t : tiles) {
    minCol = std::min(minCol, t.col);
    minRow = std::min(minRow, t.row);
  }
  return minCol == 0 && minRow == 0;
}

// Beginner boards keep the easiest of a few unique candidates, harder worlds the hardest of more.
int wantedFor(const MapRequest& request) { return 2 + 2 * request.difficulty; }
Prefer preferFor(const MapRequest& request) { return request.difficulty == 0 ? Prefer::Easiest : Prefer::Hardest; }

Level finish(std::vector<LevelTile> tiles, const SolverResult& result) {
  Level level;
  level.tiles = std::move(tiles);
  fillStats(level, result);
  return level;
}

}  // namespace

// ---- Loops: close every pipe -----------------------------------------------------------------------------

std::vector<LevelTile> loopsCandidate(Size2 size, int difficulty, int family, const TileRules& rules, Rng& rng) {
  const Net net = randomNet(size.cols, size.rows, {}, kLoopOpenPercent[difficulty], rng, kJoinEndsPercent);
  return netTiles(net, rules, family);
}

Level makeLoops(const MapRequest& request, const TileRules& rules) {
  Rng rng(request.seed);
  Size2 size = byProgress(kLoopSizes[request.difficulty], request);
  // The first two maps of a Loops world start from the file's turns with only straights and three-ways
  // turned one step back, so they must carry such pieces; at Beginner they are also the tutorial boards.
  const bool gentle = request.index < 2;
  if (gentle && request.difficulty == 0) size = request.index == 0 ? Size2{3, 3} : Size2{3, 4};
  const int family = familyFor(request.world);
  Candidate c = findUnique(80, wantedFor(request), preferFor(request), JoinRule::Closed, rules, rng, [&](Rng& r) {
    std::vector<LevelTile> tiles = loopsCandidate(size, request.difficulty, family, rules, r);
    if (gentle) {
      const int turned = countShapes(tiles, {1, 10});
      if (turned < 2 || (request.difficulty == 0 && turned > 4)) return std::vector<LevelTile>{};
    }
    return tiles;
  });
  if (!gentle) scrambleStart(c.tiles, JoinRule::Closed, rules, 60, rng);
  return finish(std::move(c.tiles), c.result);
}

// ---- Pipe Loops: close every pipe around the holes, starting from the file's turns -------------------------

Level makePipeLoops(const MapRequest& request, const TileRules& rules) {
  Rng rng(request.seed);
  const Size2 size = byProgress(kLoopSizes[request.difficulty], request);
  const int holePercent = request.difficulty == 0 ? 0 : 6 + 3 * request.difficulty;
  const int family = familyFor(request.world);
  const std::vector<int> palette = endPalette(rules);
  Candidate c = findUnique(80, wantedFor(request), preferFor(request), JoinRule::Closed, rules, rng, [&](Rng& r) {
    Net net = randomNet(size.cols, size.rows, randomHoles(size.cols, size.rows, holePercent, r),
                        kLoopOpenPercent[request.difficulty], r, kJoinEndsPercent);
    // The end pieces are coloured per line for the look; the rule only asks that every pipe closes.
    colourLines(net, palette, 2 + request.difficulty / 2, r);
    std::vector<LevelTile> tiles = netTiles(net, rules, family);
    if (!spansBoard(tiles, size.cols, size.rows)) return std::vector<LevelTile>{};
    return tiles;
  });
  scrambleStart(c.tiles, JoinRule::Closed, rules, 75, rng);
  return finish(std::move(c.tiles), c.result);
}

// ---- Color Loops: close every pipe; a line may only join ends of its own colour ----------------------------

Level makeColorLoops(const MapRequest& request, const TileRules& rules) {
  Rng rng(request.seed);
  const Size2 size = byProgress(kColourSizes[request.difficulty], request);
  const int family = familyFor(request.world);
  const std::vector<int> palette = endPalette(rules);
  const int colours = std::min<int>(2 + request.difficulty, static_cast<int>(palette.size()));
  Candidate c =
      findUnique(80, wantedFor(request), preferFor(request), JoinRule::ClosedColours, rules, rng, [&](Rng& r) {
        Net net = randomNet(size.cols, size.rows, {}, 50, r);
        // From Medium on, lines may cross; from Expert on, a four-sided cell may also hold two corners.
        for (int i = 0; i < net.size(); ++i) {
          if (net.mask(i) != 15) continue;
          const int roll = r.below(4);
          if (request.difficulty >= 1 && roll == 1) net.setJunction(i, Junction::Crossing);
          if (request.difficulty >= 2 && roll == 2) net.setJunction(i, Junction::CornersRightUp);
          if (request.difficulty >= 2 && roll == 3) net.setJunction(i, Junction::CornersRightDown);
        }
        colourLines(net, palette, colours, r);
        return netTiles(net, rules, family);
      });
  scrambleStart(c.tiles, JoinRule::ClosedColours, rules, 60, rng);
  return finish(std::move(c.tiles), c.result);
}

// ---- Color Connect: join each end to the ends of its colour ------------------------------------------------

Level makeColorConnect(const MapRequest& request, const TileRules& rules) {
  Rng rng(request.seed);
  const Size2 size = byProgress(kConnectSizes[request.difficulty], request);
  const int family = familyFor(request.world);
  const std::vector<int> palette = endPalette(rules);
  Candidate c = findUnique(
      120, 2, preferFor(request), JoinRule::EndLines, rules, rng,
      [&](Rng& r) {
        // Paths between two ends; longer paths at higher difficulties leave fewer ends to start from.
        Net net =
            pathNet(size.cols, size.rows, hamiltonianPath(size.cols, size.rows, r), 3, 4 + 2 * request.difficulty, r);
        colourLines(net, palette, static_cast<int>(palette.size()), r);
        return netTiles(net, rules, family);
      },
      kConnectMaxGuesses[request.difficulty]);
  scrambleStart(c.tiles, JoinRule::EndLines, rules, 60, rng);
  return finish(std::move(c.tiles), c.result);
}

// ---- Split: turn the tiles so that no two are joined anywhere ----------------------------------------------

Level makeSplit(const MapRequest& request, const TileRules& rules) {
  Rng rng(request.seed);
  const Size2 size = byProgress(kColourSizes[request.difficulty], request);
  const int family = familyFor(request.world);
  // Every join between neighbours is given to exactly one of them and every border side carries a port:
  // with no side left free, a tile's only pose without a join is its own, so the solution is unique.
  Candidate c = findUnique(150, wantedFor(request), preferFor(request), JoinRule::Apart, rules, rng, [&](Rng& r) {
    const int cols = size.cols, rows = size.rows;
    std::vector<int> mask(static_cast<size_t>(cols * rows), 0);
    Net grid(cols, rows);
    for (int i = 0; i < grid.size(); ++i) {
      for (int s = 0; s < 4; ++s) {
        const int j = grid.neighbour(i, s);
        if (j < 0) {
          mask[i] |= 1 << s;
        } else if (s < 2) {
          if (r.below(2))
            mask[i] |= 1 << s;
          else
            mask[j] |= 1 << kOpposite[s];
        }
      }
    }
    std::vector<LevelTile> tiles;
    for (int i = 0; i < grid.size(); ++i) {
      if (mask[i] == 0) continue;
      const ShapeDir sd = rules.shapeForMask(mask[i]);
      LevelTile t;
      t.col = grid.colOf(i);
      t.row = grid.rowOf(i);
      t.tileID = family * 20 + sd.shape;
      t.dir = t.solutionDir = sd.dir;
      tiles.push_back(t);
    }
    if (!spansBoard(tiles, cols, rows)) return std::vector<LevelTile>{};
    return tiles;
  });
  scrambleStart(c.tiles, JoinRule::Apart, rules, 70, rng);
  return finish(std::move(c.tiles), c.result);
}

}  // namespace levelgen
