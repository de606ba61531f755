// The join solver counts the solutions of small boards whose answers can be worked out by hand.
#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/Net.h"
#include "tools/levelgen/Puzzles.h"
#include "tools/levelgen/Solver.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

LevelTile T(int c, int r, int shape) {
  LevelTile t;
  t.col = c;
  t.row = r;
  t.tileID = shape;
  return t;
}

struct Case {
  const char* board;
  JoinRule rule;
  std::vector<LevelTile> tiles;
  int solutions;
};

TEST(JoinSolver, CountsTheSolutionsOfSmallBoards) {
  const TileRules rules = TileRules::forWorld(1);
  const Case cases[] = {
      {"four corners make one loop", JoinRule::Closed, {T(0, 0, 8), T(1, 0, 8), T(0, 1, 8), T(1, 1, 8)}, 1},
      {"two ends face each other", JoinRule::Closed, {T(0, 0, 0), T(1, 0, 0)}, 1},
      {"an end and a straight never close", JoinRule::Closed, {T(0, 0, 0), T(1, 0, 1)}, 0},
      {"a lone four-way is open to the border", JoinRule::Closed, {T(0, 0, 13)}, 0},
      {"two ends kept apart: every pair of turns but facing", JoinRule::Apart, {T(0, 0, 0), T(1, 0, 0)}, 15},
      {"ends of two colours may not meet", JoinRule::ClosedColours, {T(0, 0, 0), T(1, 0, 15)}, 0},
      {"ends of one colour meet", JoinRule::ClosedColours, {T(0, 0, 15), T(1, 0, 15)}, 1},
      {"a line through a straight", JoinRule::EndLines, {T(0, 0, 0), T(1, 0, 1), T(2, 0, 0)}, 1},
      // Only lines from ends count: a corner off the line may take any of its four turns.
      {"a tile off every line is free", JoinRule::EndLines, {T(0, 0, 0), T(1, 0, 0), T(2, 0, 8)}, 4},
      {"an end beside a hole of the board", JoinRule::EndLines, {T(0, 0, 0), T(2, 0, 0)}, 0},
  };
  for (const Case& c : cases) {
    const SolverResult r = solve(turningPuzzle(c.tiles, c.rule, rules), {100, 100000});
    EXPECT_EQ(r.solutions, c.solutions) << c.board;
    EXPECT_FALSE(r.aborted) << c.board;
  }
}

TEST(JoinSolver, TrayPiecesFillHolesOnlyWhereTheyFitAndOnlyAsOftenAsTheyWait) {
  const TileRules rules = TileRules::forWorld(21);
  auto tray = [&](std::vector<LevelTile> tiles, std::vector<bool> holes) {
    return solve(trayPuzzle(tiles, holes, JoinRule::EndLines, rules), {10, 10000}).solutions;
  };
  auto end = [](int c, int dir) {
    LevelTile t = T(c, 0, 160);
    t.dir = dir;
    return t;
  };
  // Ends facing right (turn 3) and left (turn 1) with holes between them.
  EXPECT_EQ(tray({end(0, 3), T(1, 0, 161), end(2, 1)}, {false, true, false}), 1);
  EXPECT_EQ(tray({end(0, 3), T(1, 0, 168), end(2, 1)}, {false, true, false}), 0);
  EXPECT_EQ(tray({end(0, 3), T(1, 0, 161), T(2, 0, 161), end(3, 1)}, {false, true, true, false}), 1);
  // Two holes, but the tray holds one straight and one corner: the line needs two straights.
  EXPECT_EQ(tray({end(0, 3), T(1, 0, 161), T(2, 0, 168), end(3, 1)}, {false, true, true, false}), 0);
}

TEST(JoinSolver, OffersOneOptionPerDistinctLook) {
  const TileRules rules = TileRules::forWorld(9);
  const struct {
    int shape;
    size_t options;
  } cases[] = {{0, 4}, {1, 2}, {8, 4}, {9, 2}, {10, 4}, {13, 1}, {14, 1}};
  for (const auto& c : cases) EXPECT_EQ(turnOptions(rules, c.shape).size(), c.options) << "shape " << c.shape;
}

// The pose check of the rules without lines looks at each join where it stands; the solver, given one turn per
// tile, must agree on boards with holes, at the border, in the solved pose and scrambled.
TEST(JoinSolver, ThePoseCheckAgreesWithTheSolverOnFixedTurns) {
  const TileRules rules = TileRules::forWorld(1);
  Rng rng(7);
  int solved[2] = {0, 0}, unsolved[2] = {0, 0};  // [0] Closed, [1] Apart
  for (int k = 0; k < 400; ++k) {
    const int cols = 2 + rng.below(5), rows = 2 + rng.below(5);
    std::vector<bool> holes(static_cast<size_t>(cols * rows));
    for (size_t h = 0; h < holes.size(); ++h) holes[h] = rng.chance(10);
    std::vector<LevelTile> tiles = netTiles(randomNet(cols, rows, holes, 50, rng), rules, 3);
    // Half the boards in their solved pose, the others with a few tiles turned at random.
    if (k % 2)
      for (LevelTile& t : tiles)
        if (rng.chance(20)) t.dir = rng.below(4);
    // Kept apart is rare for a net: the same cells half emptied and the rest turned to ends at random.
    std::vector<LevelTile> sparse;
    for (LevelTile t : tiles)
      if (rng.chance(50)) {
        t.tileID = 0;
        t.dir = rng.below(4);
        sparse.push_back(t);
      }
    const struct {
      JoinRule rule;
      const std::vector<LevelTile>& board;
    } checks[] = {{JoinRule::Closed, tiles}, {JoinRule::Apart, tiles}, {JoinRule::Apart, sparse}};
    for (const auto& c : checks) {
      if (c.board.empty()) continue;
      const bool bySolver = solve(posePuzzle(c.board, c.rule, rules, false), {1, 10}).solutions == 1;
      EXPECT_EQ(solvedInPose(c.board, c.rule, rules, false), bySolver) << cols << "x" << rows << " board " << k;
      ++(bySolver ? solved[c.rule == JoinRule::Apart] : unsolved[c.rule == JoinRule::Apart]);
    }
  }
  for (int apart : {0, 1}) {
    EXPECT_GT(solved[apart], 20) << (apart ? "Apart" : "Closed");
    EXPECT_GT(unsolved[apart], 20) << (apart ? "Apart" : "Closed");
  }
}

}  // namespace
}  // namespace levelgen
