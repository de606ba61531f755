/*
 * Checks what a hint does in several game types: turning a tile to its solved pose, replacing a
 * piece from the tray, clearing blockers, laying a whole colour line, or asking the mode board. A
 * test loads a level, brings the board into a known state, asks whether and how many hints are
 * possible, then grants them. grantHint returns -1 when there was nothing to give; its other
 * values depend on the game type and are not a general count of hints left.
 */
#include <cstdlib>

#include "tests/game/grid/GridTestSupport.h"

namespace {

class Hints : public GridTest {};

constexpr const char* kCornerLoop = "x0y0i8d3x1y0i8d0x0y1i8d2x1y1i8d1";

TEST_F(Hints, SolvedTurnBoardOffersNone) {
  useWorld(3);
  GameMap& map = loadMap(kCornerLoop);
  turnAll(map, {3, 0, 2, 1});
  EXPECT_FALSE(map.canUseHint(GameType::Loops));
  EXPECT_EQ(map.possibleHintNumber(GameType::Loops), 0);
  EXPECT_EQ(map.grantHint(GameType::Loops), -1);
}

TEST_F(Hints, TurnHintPutsOnePlayableTileInItsSolvedPoseAndLocksIt) {
  useWorld(3);
  GameMap& map = loadMap(kCornerLoop);
  turnAll(map, {3, 0, 0, 1});
  EXPECT_EQ(map.possibleHintNumber(GameType::Loops), 1);
  EXPECT_EQ(map.totalAviableHints(GameType::Loops), 1);
  EXPECT_EQ(map.grantHint(GameType::Loops), 0);
  EXPECT_EQ(map.tiles[2]->dir, 2);
  EXPECT_TRUE(map.tiles[2]->gotHint);
  EXPECT_TRUE(map.getIsSolved(GameType::Loops));
  EXPECT_FALSE(map.canUseHint(GameType::Loops));
  EXPECT_EQ(map.totalAviableHints(GameType::Loops), 1) << "fixed for the launch";
}

TEST_F(Hints, OnlyTilesTheLevelMarksPlayableAreHinted) {
  useWorld(3);
  GameMap& map = loadMap("x0y0i8d3r3hx1y0i8d0r0x0y1i8d2r2x1y1i8d1r1");
  // The file marks one tile with h, so the others are not playable. Tiles 1 and 2 are wrong here,
  // 1 against 0 and 1 against 2, yet neither can be hinted.
  turnAll(map, {3, 1, 1, 1});
  EXPECT_FALSE(map.canUseHint(GameType::Loops)) << "the wrong tile is not marked playable";
  map.tiles[0]->setDir(0);
  EXPECT_TRUE(map.canUseHint(GameType::Loops));
  EXPECT_EQ(map.grantHint(GameType::Loops), 0);
  EXPECT_EQ(map.tiles[0]->dir, 3);
}

class DragHints : public GridTest {
 protected:
  // An end facing right at (0, 0), a corner from the tray at (1, 0), an end facing up at (1, 1).
  GameMap& board() {
    useWorld(22);
    // The corner has no mark and so belongs to the tray, while the marked straight stays on the
    // board. Its row 2 stretches the board to three rows, which gives the tests below a cell (1,
    // 2).
    return loadMap("x0y0i0d3x1y0i8d0x1y1i0d2x0y2i1h");
  }
};

TEST_F(DragHints, WronglyTurnedCopyIsReplacedByALockedOne) {
  GameMap& map = board();
  GameTile* trayPiece = map.tiles[1];
  ASSERT_TRUE(trayPiece->flagH);
  // The ID is copied from the level tile because loading for the drag game gives pieces another
  // skin, and so another ID than the 8 in the text.
  GameTile* wrong = put(map, trayPiece->tileID, 1, 1, 0);
  wrong->flagH = true;
  EXPECT_EQ(map.possibleHintNumber(GameType::PipeConnect), 1);
  EXPECT_TRUE(map.canUseHint(GameType::PipeConnect));

  EXPECT_EQ(map.grantHint(GameType::PipeConnect), 1);
  EXPECT_EQ(scene.returned, std::vector<int>{trayPiece->tileID}) << "the wrong copy goes back to the tray";
  GameTile* placed = map.getTileAt(1, 0);
  ASSERT_NE(placed, nullptr);
  EXPECT_NE(placed, wrong);
  EXPECT_TRUE(placed->gotHint);
  EXPECT_FALSE(placed->flagH);
  EXPECT_EQ(placed->dir, 0);
  EXPECT_TRUE(map.getIsSolved(GameType::PipeConnect));
  EXPECT_EQ(map.possibleHintNumber(GameType::PipeConnect), 0);
  EXPECT_EQ(map.grantHint(GameType::PipeConnect), -1);
}

TEST_F(DragHints, MisplacedPieceIsFreedWhenTheTrayHasNoneLeft) {
  GameMap& map = board();
  GameTile* trayPiece = map.tiles[1];
  // Same column as its solution, wrong row: it stands where no level tile wants it.
  map.setGameTileAt(nullptr, 1, 0);
  GameTile* misplaced = put(map, trayPiece->tileID, 0, 1, 2);
  misplaced->flagH = true;
  scene.dragCounter = 0;
  EXPECT_EQ(map.grantHint(GameType::PipeConnect), 1);
  EXPECT_EQ(map.getTileAt(1, 2), nullptr);
  EXPECT_EQ(scene.returned, std::vector<int>{trayPiece->tileID});
  EXPECT_TRUE(map.getTileAt(1, 0)->gotHint);
}

TEST_F(DragHints, PiecesStayWhileTheTrayStillHoldsTheirKind) {
  GameMap& map = board();
  // setGameTileAt counts rows from the bottom: row 0 of three is cell (1, 2), the one that put
  // fills next with a row counted from the top.
  map.setGameTileAt(nullptr, 1, 0);
  GameTile* misplaced = put(map, map.tiles[1]->tileID, 0, 1, 2);
  misplaced->flagH = true;
  scene.dragCounter = 1;
  EXPECT_EQ(map.grantHint(GameType::PipeConnect), 1);
  EXPECT_EQ(map.getTileAt(1, 2), misplaced);
  EXPECT_TRUE(scene.returned.empty());
}

TEST_F(Hints, OneSlideHintClearsEveryLooseBlocker) {
  useWorld(26);
  // Columns 1 to 3 are the loose ones; the two ends and the pieces marked e or h stay. Three count
  // as possible hints, yet one grant removes them all.
  GameMap& map = loadMap("x0y0i0x1y0i1x2y0i1x3y0i1x4y0i15x5y0i1ex6y0i1h");
  EXPECT_EQ(map.possibleHintNumber(GameType::Slide), 3);
  EXPECT_EQ(map.grantHint(GameType::Slide), 0);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(map.getTileAt(c, 0), nullptr) << "column " << c;
  EXPECT_NE(map.getTileAt(0, 0), nullptr);
  EXPECT_NE(map.getTileAt(4, 0), nullptr);
  EXPECT_NE(map.getTileAt(5, 0), nullptr);
  EXPECT_NE(map.getTileAt(6, 0), nullptr);
  EXPECT_FALSE(map.canUseHint(GameType::Slide));
  EXPECT_EQ(map.grantHint(GameType::Slide), -1);
}

TEST_F(Hints, ColourLineHintLaysOneWholeLine) {
  useWorld(41);
  // Loading shuffles colours at random, so the seed is fixed and the laid tile is compared with
  // the family of its dot, not with a number.
  srand48(3);
  GameMap& map = loadMap("x0y0i0x2y0i0x1y0i1x0y1i20x2y1i20x1y1i21");
  EXPECT_EQ(map.possibleHintNumber(GameType::ColorConnect), 2);
  EXPECT_TRUE(map.canUseHint(GameType::ColorConnect));

  EXPECT_EQ(map.grantHint(GameType::ColorConnect), 0);
  GameTile* left = map.getTileAt(0, 0);
  GameTile* right = map.getTileAt(2, 0);
  EXPECT_TRUE(left->gotHint);
  EXPECT_TRUE(right->gotHint);
  EXPECT_EQ(left->dir, 3) << "facing its path cell on the right";
  EXPECT_EQ(right->dir, 1);
  GameTile* laid = map.getTileAt(1, 0);
  ASSERT_NE(laid, nullptr);
  EXPECT_EQ(laid->family(), left->family());
  EXPECT_EQ(laid->shape(), 3);
  EXPECT_TRUE(laid->gotHint);
  EXPECT_EQ(scene.updates, 1);
  EXPECT_EQ(map.possibleHintNumber(GameType::ColorConnect), 1);

  EXPECT_EQ(map.grantHint(GameType::ColorConnect), 0);
  EXPECT_TRUE(map.getIsSolved(GameType::ColorConnect));
  EXPECT_FALSE(map.canUseHint(GameType::ColorConnect));
  EXPECT_EQ(map.grantHint(GameType::ColorConnect), -1);
}

TEST_F(Hints, ModeBoardsAnswerForTheirTypes) {
  useWorld(30);
  GameMap& map = loadMap("x0y0i0x1y0i0");
  EXPECT_FALSE(map.canUseHint(GameType::NumberMaze)) << "no board, no hint";
  FakeBoard* fake = FakeBoard::create();
  map.setBoard(fake);
  fake->hints = 2;
  EXPECT_TRUE(map.canUseHint(GameType::NumberMaze));
  EXPECT_TRUE(map.canUseHint(GameType::OneLine));
  EXPECT_TRUE(map.canUseHint(GameType::Blocks));
  EXPECT_EQ(map.possibleHintNumber(GameType::CrossPath), 2);
  // The fake returns its count before lowering it, so two hints give 2, then 1, then -1. The types
  // passed in share the one board.
  EXPECT_EQ(map.grantHint(GameType::Blocks), 2);
  EXPECT_EQ(map.grantHint(GameType::CrossPath), 1);
  EXPECT_FALSE(map.canUseHint(GameType::CrossPath));
  EXPECT_EQ(map.grantHint(GameType::CrossPath), -1);
  map.setBoard(nullptr);
}

TEST_F(Hints, ThemeChangeReachesOnlyThePathBoards) {
  useWorld(30);
  GameMap& map = loadMap("x0y0i0");
  FakeBoard* fake = FakeBoard::create();
  map.setBoard(fake);
  map.gameType = GameType::ColorConnect;
  map.onLightStateChanged();
  EXPECT_EQ(fake->recolours, 0);
  for (const GameType type : {GameType::NumberMaze, GameType::OneLine}) {
    map.gameType = type;
    map.onLightStateChanged();
  }
  EXPECT_EQ(fake->recolours, 2);
  map.setBoard(nullptr);
}

}  // namespace
