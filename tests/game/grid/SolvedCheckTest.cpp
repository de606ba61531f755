/*
 * Checks when a board counts as solved under each game mode, using small boards written as
 * strings. A test picks a world, loads a map, turns or places pieces and then asks getIsSolved,
 * which also paints colour tags and may notify the scene or the board. The world has to be chosen
 * before loading, because a tile's end code and starting tag depend on it. Modes that defer to a
 * board object get a FakeBoard, whose flags set the answer and whose records show how it was
 * called.
 */
#include "tests/game/grid/GridTestSupport.h"

namespace {

class SolvedCheck : public GridTest {};

// A 2 x 2 loop of corners, written solved.
constexpr const char* kCornerLoop = "x0y0i8d3x1y0i8d0x0y1i8d2x1y1i8d1";

TEST_F(SolvedCheck, LoopsAreSolvedWhenNoPipeEndIsOpen) {
  useWorld(2);
  GameMap& map = loadMap(kCornerLoop);
  // These turns repeat the d values of the string. A corner at turn 0 opens down and left, and
  // each turn moves both ports one side clockwise, so 3, 0, 2, 1 make all ports meet.
  turnAll(map, {3, 0, 2, 1});
  EXPECT_TRUE(map.getIsSolved(GameType::Loops));
  // Turn 3 opens this bottom left corner to the right and down, so one port faces off the board
  // and the tile above loses its partner.
  map.tiles[2]->setDir(3);
  EXPECT_FALSE(map.getIsSolved(GameType::Loops));
  EXPECT_TRUE(loadMap("").getIsSolved(GameType::Loops)) << "a board without tiles";
}

TEST_F(SolvedCheck, SplitIsSolvedWhenNoTwoTilesAreJoined) {
  useWorld(14);
  GameMap& map = loadMap("x0y0i0d3x1y0i0d1");
  // Turns 3 and 1 open the two ends towards each other, which this mode forbids. Turn 0 below
  // points the second one down: both ends are then open, yet the board is solved.
  turnAll(map, {3, 1});
  EXPECT_FALSE(map.getIsSolved(GameType::Split));
  map.tiles[1]->setDir(0);
  EXPECT_TRUE(map.getIsSolved(GameType::Split));
}

// The same strip gets different answers by mode: i0, i1, i15 joins an end of code 2 to an end of
// code 3, which fails colour loops but passes pipe loops and slides.
TEST_F(SolvedCheck, ColourModesNeedEveryLineToReachItsOwnColour) {
  struct Case {
    int world;
    GameType type;
    const char* slice;
    bool solved;
  };
  const Case cases[] = {
      {10, GameType::ColorLoops, "x0y0i0d3x1y0i1x2y0i0d1", true},
      {10, GameType::ColorLoops, "x0y0i0d3x1y0i1x2y0i15d1", false},       // colour 2 runs into colour 3
      {10, GameType::ColorLoops, "x0y0i0d3x1y0i1x2y0i0d1x0y1i1", false},  // a stray pipe is still open
      {6, GameType::ColorTiles, "x0y0i0d3x1y0i1x2y0i0d1x0y1i1", true},    // colour connect ignores stray pipes
      {6, GameType::ColorTiles, "x0y0i0d3x1y0i1", false},
      {18, GameType::PipeLoops, "x0y0i0d3x1y0i1x2y0i15d1", true},  // pipe loops only need closed pipes
      {18, GameType::PipeLoops, "x0y0i0d3x1y0i1", false},
      {26, GameType::Slide, "x0y0i0d3x1y0i1x2y0i15d1", true},  // slides only fail on loose ends
      {26, GameType::Slide, "x0y0i0d3x1y0i1x3y0i15d1", false},
  };
  for (const Case& c : cases) {
    useWorld(c.world);
    GameMap& map = loadAsWritten(c.slice);
    EXPECT_EQ(map.getIsSolved(c.type), c.solved) << "world " << c.world << ": " << c.slice;
  }
}

TEST_F(SolvedCheck, ForeignEndLeavesTheLineUncolouredOutsideTheSlideWorlds) {
  useWorld(10);
  GameMap& pipes = loadAsWritten("x0y0i0d3x1y0i1x2y0i15d1");
  // The verdict is ignored here; the call is made because the check also writes the colour tags
  // read on the next line.
  pipes.getIsSolved(GameType::ColorLoops);
  EXPECT_EQ(pipes.tiles[1]->colorTags[0], GameMap::getLineZERO());

  useWorld(26);
  GameMap& slide = loadAsWritten("x0y0i0d3x1y0i1x2y0i15d1");
  EXPECT_TRUE(slide.getIsSolved(GameType::Slide));
  EXPECT_EQ(slide.tiles[1]->colorTags[0], 2) << "coloured by the end of code 2; code 3 paints nothing";

  // The goal end's own stretch, cut off from the start: it stays grey until the start's line reaches it.
  GameMap& cut = loadAsWritten("x0y0i0d3x2y0i1x3y0i15d1");
  EXPECT_FALSE(cut.getIsSolved(GameType::Slide));
  EXPECT_EQ(cut.tiles[1]->colorTags[0], GameMap::getLineZERO()) << "the goal end paints no line of its own";
}

// A colour that fails does not stop the check: every later colour is still walked and painted, so a finished
// line shows its colour while another is still open.
TEST_F(SolvedCheck, EveryColourIsPaintedAfterOneThatFails) {
  useWorld(10);
  // Code 2's line is open; code 3's line below it is closed.
  GameMap& tiles = loadAsWritten("x0y0i0d3x1y0i1x0y1i15d3x1y1i1x2y1i15d1");
  EXPECT_FALSE(tiles.getIsSolved(GameType::ColorLoops));
  // Index 3 follows the order of the string: it is the straight pipe at (1, 1), between the two
  // i15 ends.
  EXPECT_EQ(tiles.tiles[3]->colorTags[0], 3) << "the closed line of code 3";

  // The path-drawing colours, checked over their whole range: the lower colour left unfinished.
  useWorld(42);
  GameMap& lines = loadMap("x0y0i0x2y0i0x1y0i1x0y1i20x2y1i20x1y1i21");
  for (const int r : {0, 1}) {
    lines.getTileAt(0, r)->setDir(3);
    lines.getTileAt(2, r)->setDir(1);
  }
  // The codes are read from the loaded dots instead of being assumed. If row 0 has the lower code,
  // row 1 gets finished, and the other way round, so the failing colour is the lower one in either
  // case.
  const bool firstIsLower = lines.getTileAt(0, 0)->getEndTileCode() < lines.getTileAt(0, 1)->getEndTileCode();
  const int done = firstIsLower ? 1 : 0;
  // A tile id is family * 20 + shape, so this is the straight piece (shape 1) in the family of
  // that row's dots.
  GameTile* middle = put(lines, lines.getTileAt(0, done)->family() * 20 + 1, 0, 1, done);
  EXPECT_FALSE(lines.getIsSolved(GameType::ColorConnect));
  EXPECT_EQ(middle->colorTags[0], lines.getTileAt(0, done)->getEndTileCode());
}

// The loop has no end pieces, so its board has to be free of open ports; the second map has two
// ends, so the line between them decides. Both fail until the missing piece is put in place.
TEST_F(SolvedCheck, DragModeChecksTheBoardOrTheLinesDependingOnEndPieces) {
  useWorld(22);
  // Three fixed corners of a loop, the fourth in the tray.
  GameMap& loop = loadMap("x0y0i8d3hx1y0i8d0hx0y1i8d2hx1y1i8d1");
  ASSERT_TRUE(loop.tiles[3]->flagH);
  EXPECT_FALSE(loop.getIsSolved(GameType::PipeConnect));
  put(loop, loop.tiles[3]->tileID, 1, 1, 1);
  EXPECT_TRUE(loop.getIsSolved(GameType::PipeConnect)) << "the tray piece itself stays open but is not on the board";

  GameMap& line = loadMap("x0y0i0d3x1y0i1x2y0i0d1");
  EXPECT_FALSE(line.getIsSolved(GameType::PipeConnect));
  put(line, line.tiles[1]->tileID, 0, 1, 0);
  EXPECT_TRUE(line.getIsSolved(GameType::PipeConnect));
}

TEST_F(SolvedCheck, PipeWorldsShadeEmptyAndFilledCellsAlternately) {
  useWorld(21);
  GameMap& map = loadAsWritten("x0y0i1x1y0i1x2y0i1");
  map.grayPipes();
  EXPECT_EQ(map.tiles[0]->overlayColor, 33);
  EXPECT_EQ(map.tiles[1]->overlayColor, 32);
  EXPECT_EQ(map.tiles[2]->overlayColor, 33);
  useWorld(2);
  // The map still carries the shades from world 21, so the 0 below shows that the call clears a
  // shade of 32 and does not merely skip the tile.
  map.grayPipes();
  EXPECT_EQ(map.tiles[1]->overlayColor, 0);
}

// A board of two colours, one per row, on which both lines start unfinished. Tests close a row by
// putting a straight piece of that row's family into column 1.
class ColorLines : public GridTest {
 protected:
  // Dots A at (0, 0) and (2, 0) with their path cell (1, 0); dots B at (0, 1) and (2, 1) with (1, 1).
  GameMap& board() {
    useWorld(42);
    GameMap& map = loadMap("x0y0i0x2y0i0x1y0i1x0y1i20x2y1i20x1y1i21");
    // Turn 3 opens a dot to the right and turn 1 to the left, so the dots of a row face the cell
    // between them.
    map.getTileAt(0, 0)->setDir(3);
    map.getTileAt(2, 0)->setDir(1);
    map.getTileAt(0, 1)->setDir(3);
    map.getTileAt(2, 1)->setDir(1);
    return map;
  }
  static int familyAt(GameMap& map, int c, int r) { return map.getTileAt(c, r)->family(); }
};

TEST_F(ColorLines, LooseLinesKeepTheIndicatorHidden) {
  GameMap& map = board();
  EXPECT_FALSE(map.getIsSolved(GameType::ColorConnect));
  // The expected list holds one entry, false; it is not an empty list. One check must therefore
  // notify the scene exactly once, even when the indicator stays hidden.
  EXPECT_EQ(scene.notConnected, std::vector<bool>{false});
}

TEST_F(ColorLines, SolvedWhenEveryLineIsDoneAndEveryCellCovered) {
  GameMap& map = board();
  put(map, familyAt(map, 0, 0) * 20 + 1, 0, 1, 0);
  put(map, familyAt(map, 0, 1) * 20 + 1, 0, 1, 1);
  // Dropping earlier records leaves only what the next check reports.
  scene.notConnected.clear();
  EXPECT_TRUE(map.getIsSolved(GameType::ColorConnect));
  EXPECT_EQ(scene.notConnected, std::vector<bool>{false}) << "hidden once solved";
  EXPECT_EQ(map.getTileAt(1, 0)->colorTags[0], map.getTileAt(0, 0)->getEndTileCode());
}

// The middle cell stays uncovered throughout, so the change from false to true comes only from the
// hint flag, and setting it on one of the two dots is enough.
TEST_F(ColorLines, HintedColourCountsAsJoinedWithoutAWalk) {
  GameMap& map = board();
  GameTile* firstA = map.getTileAt(0, 0);
  const int code = firstA->getEndTileCode();
  map.updateConnections();
  EXPECT_FALSE(map.checkPathForTag(code));
  firstA->setGotHint(true);
  EXPECT_TRUE(map.checkPathForTag(code));
}

// Third outcome for the indicator: it is hidden for loose lines and for a solved board, but shown
// when the lines are finished and a cell is still uncovered. Here each pair of dots touches
// directly, which leaves column 2 empty.
TEST_F(SolvedCheck, EmptyCellBesideFinishedLinesShowsTheIndicator) {
  useWorld(42);
  // Two adjacent dots of one colour, and a second colour's dots with an empty cell beside them.
  GameMap& map = loadMap("x0y0i0x1y0i0x0y1i20x1y1i20x2y1i21");
  map.getTileAt(0, 0)->setDir(3);
  map.getTileAt(1, 0)->setDir(1);
  map.getTileAt(0, 1)->setDir(3);
  map.getTileAt(1, 1)->setDir(1);
  scene.notConnected.clear();
  EXPECT_FALSE(map.getIsSolved(GameType::ColorConnect));
  EXPECT_EQ(scene.notConnected, std::vector<bool>{true});
}

TEST_F(SolvedCheck, NumberMazeAddsTheBoardsOwnCheck) {
  useWorld(30);
  GameMap& map = loadMap("x0y0i0x1y0i1x2y0i0");
  FakeBoard* fake = FakeBoard::create();
  map.setBoard(fake);
  map.getTileAt(0, 0)->setDir(3);
  map.getTileAt(2, 0)->setDir(1);
  put(map, 201, 0, 1, 0);
  EXPECT_TRUE(map.getIsSolved(GameType::NumberMaze));
  fake->solveCheck = false;
  EXPECT_FALSE(map.getIsSolved(GameType::NumberMaze));
  // The board is asked once per getIsSolved call, including the one it turns down.
  EXPECT_EQ(fake->solveChecks, 2);
  map.setBoard(nullptr);
}

TEST_F(SolvedCheck, ExpandAndBlocksBoardsAnswerForThemselves) {
  useWorld(34);
  GameMap& map = loadMap("x0y0i13");
  EXPECT_FALSE(map.getIsSolved(GameType::CrossPath)) << "no board, nothing to solve";
  FakeBoard* fake = FakeBoard::create();
  map.setBoard(fake);
  EXPECT_FALSE(map.getIsSolved(GameType::CrossPath));
  fake->solved = true;
  EXPECT_TRUE(map.getIsSolved(GameType::CrossPath));
  // The map and its world are unchanged, so the type passed in, not the world, selects this check.
  EXPECT_TRUE(map.getIsSolved(GameType::Blocks));
  map.setBoard(nullptr);
}

class OneLine : public GridTest {
 protected:
  // The start dot at (0, 0) facing right, on a 4 x 1 board.
  GameMap& board() {
    useWorld(38);
    GameMap& map = loadMap("x0y0i0x1y0i1x2y0i1x3y0i1");
    map.getTileAt(0, 0)->setDir(3);
    return map;
  }
};

// Ids 201 and 200 are shapes 1 and 0 of family 10: two straights carry the line from the start
// dot, and the head at turn 1 opens left to close it.
TEST_F(OneLine, SolvedWhenTheLineCoversEveryCell) {
  GameMap& map = board();
  put(map, 201, 0, 1, 0);
  put(map, 201, 0, 2, 0);
  put(map, 200, 1, 3, 0);  // the head of the line
  EXPECT_TRUE(map.getIsSolved(GameType::OneLine));
}

TEST_F(OneLine, OneLoosePieceIsNotSolvedAndNeedsNoCleanup) {
  GameMap& map = board();
  FakeBoard* fake = FakeBoard::create();
  map.setBoard(fake);
  put(map, 201, 0, 1, 0);
  EXPECT_FALSE(map.getIsSolved(GameType::OneLine));
  EXPECT_TRUE(fake->cleanups.empty());
  map.setBoard(nullptr);
}

// With (2, 0) left empty, the pieces at columns 1 and 3 are both loose. That brings exactly one
// cleanup call with the argument false, while a single loose piece brings none.
TEST_F(OneLine, SeveralLoosePiecesAskTheBoardToCleanUp) {
  GameMap& map = board();
  FakeBoard* fake = FakeBoard::create();
  map.setBoard(fake);
  put(map, 201, 0, 1, 0);
  put(map, 201, 0, 3, 0);
  EXPECT_FALSE(map.getIsSolved(GameType::OneLine));
  EXPECT_EQ(fake->cleanups, std::vector<bool>{false});
  map.setBoard(nullptr);
}

TEST_F(OneLine, HintedPiecesTakeTheirColoursEndCode) {
  GameMap& map = board();
  GameTile* stone = put(map, 204, 0, 1, 0);
  stone->setGotHint(true);
  // A deliberately wrong tag, so the test can tell that the check rewrites it. The expected value
  // is the end code of id 200, the end piece of the same family 10 as id 204.
  stone->colorTags[0] = 99;
  map.getIsSolved(GameType::OneLine);
  EXPECT_EQ(stone->colorTags[0], GameTile::getEndTileCodeForTileID(200));
}

}  // namespace
