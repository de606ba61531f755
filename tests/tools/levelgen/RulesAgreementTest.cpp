// The solvers prove levels with their own fast model of the joins; here that model is held against the game's
// own solved check on many random boards of every tile mode, solved and not.
#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/Net.h"
#include "tools/levelgen/Puzzles.h"
#include "tools/levelgen/SlideSolver.h"
#include "tools/levelgen/modes/Lines.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

// A solved board of the world's kind, then, for half the boards, a few tiles turned at random.
std::vector<LevelTile> randomBoard(GameType type, Rng& rng, const TileRules& rules) {
  const int cols = rng.range(2, 4), rows = rng.range(2, 4);
  const bool onePath = type == GameType::ColorTiles || type == GameType::PipeConnect;
  Net net =
      onePath ? pathNet(cols, rows, hamiltonianPath(cols, rows, rng), 2, 4, rng) : randomNet(cols, rows, {}, 50, rng);
  for (int i = 0; i < net.size(); ++i)
    if (net.mask(i) == 15) net.setJunction(i, static_cast<Junction>(rng.below(4)));
  colourLines(net, endPalette(rules), 1 + rng.below(4), rng);
  std::vector<LevelTile> tiles = netTiles(net, rules, type == GameType::PipeConnect ? 8 : 3);
  if (type == GameType::Split) {
    // Split boards: any turns; about as many come out apart as joined on small boards.
    for (LevelTile& t : tiles) t.solutionDir = rng.below(4);
  }
  if (rng.below(2))
    for (LevelTile& t : tiles)
      if (rng.chance(30)) t.solutionDir = rng.below(4);
  for (LevelTile& t : tiles) {
    t.solutionDir = foldDir(rules, t.tileID, t.solutionDir);
    t.dir = t.solutionDir;
  }
  return tiles;
}

// Drag boards: the file marks the pieces that stay on the board. One piece waits in the tray (a level with
// no tray piece at all puts every piece into the tray); false when the board has no piece for the tray.
bool markDragBoard(std::vector<LevelTile>& tiles, const TileRules& rules) {
  bool trayed = false;
  for (LevelTile& t : tiles) {
    const int shape = TileRules::shapeOf(t.tileID);
    const bool trayShape = shape == 1 || shape == 8 || shape == 10 || shape == 13 || shape == 14;
    t.flagH = trayShape && !rules.isEnd(t.tileID) && trayed;
    if (trayShape && !rules.isEnd(t.tileID)) trayed = true;
  }
  return trayed;
}

TEST(RulesAgreement, TheSolversJoinModelAgreesWithTheGamesSolvedCheck) {
  for (int world : {1, 13, 9, 5, 17, 21}) {
    const GameType type = gameTypeOfWorld(world);
    const TileRules rules = TileRules::forWorld(world);
    Rng rng(1000 + static_cast<uint64_t>(world));
    int solved = 0, unsolved = 0;
    for (int k = 0; k < 200; ++k) {
      std::vector<LevelTile> tiles = randomBoard(type, rng, rules);
      if (traitsOfGameType(type).tray && !markDragBoard(tiles, rules)) continue;
      const bool ours = solvedInPose(tiles, ruleForType(type, tiles, rules), rules, false);
      test::LoadedMap loaded(tiles, world);
      if (traitsOfGameType(type).tray) {
        // Drop the tray piece into its hole, as the tray does.
        for (GameTile* t : loaded.map().tiles) {
          if (!t->flagH) continue;
          GameTile* copy = GameTile::create(t);
          copy->minimizeData();
          loaded.map().setGameTileAt(copy, t->col + t->row * loaded.map().cols);
        }
      }
      const bool game = loaded.solvedWith(tiles);
      ASSERT_EQ(ours, game) << "world " << world << " board " << writeSlice(tiles);
      (game ? solved : unsolved) += 1;
    }
    EXPECT_GT(solved, 10) << "world " << world;
    EXPECT_GT(unsolved, 10) << "world " << world;
  }
}

TEST(RulesAgreement, TheSlideModelAgreesWithTheGamesSolvedCheck) {
  const int world = 26;
  const TileRules rules = TileRules::forWorld(world);
  Rng rng(77);
  int solved = 0, unsolved = 0;
  for (int k = 0; k < 300; ++k) {
    // A pipe from a start piece to a goal piece, then some of its pieces taken away or turned.
    const int cols = rng.range(2, 4), rows = rng.range(2, 4);
    Net net = pathNet(cols, rows, hamiltonianPath(cols, rows, rng), cols * rows, cols * rows, rng);
    std::vector<LevelTile> tiles = netTiles(net, rules, 7);
    bool first = true;
    for (LevelTile& t : tiles)
      if (rules.isEnd(t.tileID)) {
        t.tileID = 140 + (first ? 15 : 0);
        first = false;
      }
    std::vector<LevelTile> board;
    for (LevelTile t : tiles) {
      if (!rules.isEnd(t.tileID) && rng.chance(8)) continue;
      if (rng.chance(8)) t.dir = foldDir(rules, t.tileID, rng.below(4));
      board.push_back(t);
    }
    if (boardSize(board).cols != cols || boardSize(board).rows != rows) continue;
    const bool ours = SlideBoard(board, rules).solved();
    test::LoadedMap loaded(board, world);
    const bool game = loaded.map().getIsSolved(GameType::Slide);
    ASSERT_EQ(ours, game) << writeSlice(board);
    (game ? solved : unsolved) += 1;
  }
  EXPECT_GT(solved, 10);
  EXPECT_GT(unsolved, 10);
}

}  // namespace
}  // namespace levelgen
