/*
 * Checks how a slice of level text becomes a playable map: the tiles parsed from it, the board
 * they start on, the changes a game type makes to IDs, turns and marks, and the way damaged or
 * oversized data is reported. loadMap hands text to a map directly, while the tests of ranges and
 * errors put it into context.data and build a GameMap with a start and length. prepareTileMap
 * loads the tiles if needed and fills the grid; clearTMP empties the grid again but keeps the
 * tiles for the next play.
 */
#include <cstdlib>
#include <set>
#include <string>

#include "tests/engine/platform/LogCapture.h"

#include "tests/game/grid/GridTestSupport.h"

namespace {

class MapLoading : public GridTest {};

TEST_F(MapLoading, ShiftsTheBoardToStartAtZero) {
  useWorld(25);
  GameMap& map = loadMap("x2y3i1d1x4y3i1d0");
  // Columns 2 to 4 make a board 3 wide, and the smallest column and row become 0. The tile written
  // at x4 therefore has native column 4 - 2 = 2.
  EXPECT_EQ(map.cols, 3);
  EXPECT_EQ(map.rows, 1);
  ASSERT_EQ(map.cellCount(), 3);
  EXPECT_EQ(map.getTileAt(0, 0), map.tiles[0]);
  EXPECT_EQ(map.getTileAt(1, 0), nullptr);
  EXPECT_EQ(map.getTileAt(2, 0), map.tiles[1]);
  EXPECT_EQ(map.tiles[1]->nativeCol, 2);
  EXPECT_EQ(map.tiles[1]->getMap(), &map);
  EXPECT_EQ(map.tiles[0]->dir, 1) << "the slide mode keeps the file's turns";
}

TEST_F(MapLoading, LevelWithoutMarksIsPlayableAndStoredSolved) {
  useWorld(2);
  srand48(7);
  GameMap& map = loadMap("x0y0i8d1x1y0i8d2x0y1i1d1x1y1i10d3");
  const int fileDirs[] = {1, 2, 1, 3};
  for (std::size_t i = 0; i < map.tiles.size(); ++i) {
    const GameTile* t = map.tiles[i];
    EXPECT_TRUE(t->flagH);
    // The solved turn is folded to what the shape can show: a straight looks the same after two
    // turns, so it keeps the remainder by 2. loadDir keeps the file's own number.
    const int folded = t->possibleRotationNumber() == 2 ? fileDirs[i] % 2 : fileDirs[i];
    EXPECT_EQ(t->solutionDir, folded) << "tile " << i;
    EXPECT_EQ(t->loadDir, fileDirs[i]);
  }
}

TEST_F(MapLoading, FileMarksAndSolvedDirectionsAreKept) {
  useWorld(2);
  GameMap& map = loadMap("x0y0i8d1r3hx1y0i8d2r1");
  EXPECT_TRUE(map.tiles[0]->flagH);
  EXPECT_FALSE(map.tiles[1]->flagH);
  EXPECT_EQ(map.tiles[0]->solutionDir, 3);
  EXPECT_EQ(map.tiles[1]->solutionDir, 1);
}

TEST_F(MapLoading, FirstBeginnerMapsOnlyTurnStraightsAndThreeWaysBack) {
  useWorld(1, 0);
  GameMap& map = loadMap("x0y0i8d1x1y0i1d1x2y0i10d0");
  // One quarter-turn back takes the straight from 1 to 0 and wraps the three-way from 0 to 3; the
  // corner stays as written.
  EXPECT_EQ(map.tiles[0]->dir, 1);
  EXPECT_EQ(map.tiles[1]->dir, 0);
  EXPECT_EQ(map.tiles[2]->dir, 3);
}

TEST_F(MapLoading, SliceIsParsedOncePerLaunch) {
  useWorld(25);
  context.data = "junk x0y0i1x1y0i1 junk";
  GameMap map("m", 5, 12);
  map.prepareTileMap(GameType::Slide);
  ASSERT_EQ(map.tiles.size(), 2u);
  GameTile* first = map.tiles[0];
  // If the map read its data again, this text would be too short for start 5 and length 12, and
  // the error count or the tiles would show it.
  context.data = "x0y0i1";
  map.clearTMP();
  map.prepareTileMap(GameType::Slide);
  ASSERT_EQ(map.tiles.size(), 2u);
  EXPECT_EQ(map.tiles[0], first);
  EXPECT_EQ(context.errorCount, 0);
}

TEST_F(MapLoading, UnreadableDataIsReportedAndLeavesAnEmptyBoard) {
  struct Case {
    const char* data;
    int start;
    int length;
  };
  const Case cases[] = {{"", 0, 10}, {"x0y0i1", 6, 4}, {"x0y0i1", 40, 4}, {"x0y0i1", -3, 4}, {"x0y0i1", 0, 0}};
  for (const Case& c : cases) {
    context.data = c.data;
    context.errorCount = 0;
    GameMap map("m", c.start, c.length);
    map.prepareTileMap(GameType::Loops);
    EXPECT_EQ(context.errorCount, 1) << "start " << c.start;
    EXPECT_EQ(context.lastError, 0);
    EXPECT_FALSE(map.loaded);
    EXPECT_TRUE(map.tiles.empty());
    EXPECT_EQ(map.cols, 0);
    EXPECT_EQ(map.rows, 0);
    EXPECT_TRUE(map.getIsSolved(GameType::Loops)) << "an empty board counts as solved";
  }
}

TEST_F(MapLoading, DamagedSlicesKeepTheirUsableTiles) {
  struct Case {
    const char* data;
    int start;
    int length;
    std::size_t tiles;
  };
  const Case cases[] = {
      {"x0y0i1x1y0i1", 6, 100, 1},   // runs past the end of the data
      {"y1i1hx0y0i1", 0, 11, 1},     // does not start with a tile
      {"x0y0i1x900y0i1", 0, 14, 1},  // a tile far off any board
  };
  for (const Case& c : cases) {
    context.data = c.data;
    context.errorCount = 0;
    tl::test::LogCapture log;
    GameMap map("m", c.start, c.length);
    map.prepareTileMap(GameType::Loops);
    EXPECT_EQ(map.tiles.size(), c.tiles) << c.data;
    EXPECT_EQ(context.errorCount, 1) << c.data;
    // The tile at column 900 must be gone before the board is sized, or it would make a row of 901
    // cells.
    EXPECT_LE(map.cols, 256);
    EXPECT_LE(log.messages().size(), 1u) << c.data;
  }
}

// Damage that the loader survives is still named, once per map, so that a broken level file does not pass
// unnoticed.
TEST_F(MapLoading, DamagedSlicesAreNamedInOneWarning) {
  struct Case {
    // A std::string because the first slice holds a zero byte, where a C string would end. Its 14
    // bytes are 6 + 1 + 6 for the text and one for the literal's closing zero.
    std::string slice;
    const char* named;
  };
  const Case cases[] = {
      {std::string("x0y0i1\0x1y0i1", 14), "control bytes"},
      {"x0y0i1x0y0i8", "cells with two tiles"},
      {"x0y0i123456x1y0i1", "unknown tile IDs"},
      {"y1i1hx0y0i1", "fields before the first tile"},
  };
  for (const Case& c : cases) {
    tl::test::LogCapture log;
    context.data = c.slice;
    GameMap map("m7", 0, static_cast<int>(c.slice.size()));
    map.prepareTileMap(GameType::Loops);
    ASSERT_EQ(log.messages().size(), 1u) << c.named;
    EXPECT_NE(log.messages()[0].find(c.named), std::string::npos) << log.messages()[0];
    EXPECT_NE(log.messages()[0].find("m7"), std::string::npos) << log.messages()[0];
  }
  tl::test::LogCapture log;
  loadMap("x0y0i8d1r3x1y0i1d0");
  EXPECT_TRUE(log.messages().empty()) << "a sound slice loads quietly";
}

// A registry entry whose slice claims far more text than a board needs, or whose board is larger than the play
// area shows, leaves the map out at once instead of making a map of whatever text follows.
TEST_F(MapLoading, OversizedSlicesAndBoardsLeaveTheMapOut) {
  std::string data;
  // Columns run only to 8 and rows to 10, below the wide and tall cases, so the first two cases
  // depend on the claimed length. The other two are short texts, but 10 columns wide and 12 rows
  // high.
  for (int i = 0; i < 4000; ++i) data += "x" + std::to_string(i % 9) + "y" + std::to_string(i / 9 % 11) + "i1";
  const std::string wide = "x0y0i1x9y0i1";
  const std::string tall = "x0y0i1x0y11i1";
  struct Case {
    std::string data;
    int start;
    int length;
  };
  const Case cases[] = {
      {data, 0, 2147483647},
      {data, 12, 1000000},
      {wide, 0, static_cast<int>(wide.size())},
      {tall, 0, static_cast<int>(tall.size())},
  };
  for (const Case& c : cases) {
    tl::test::LogCapture log;
    context.data = c.data;
    context.errorCount = 0;
    GameMap map("m", c.start, c.length);
    map.prepareTileMap(GameType::Loops);
    EXPECT_TRUE(map.tiles.empty()) << c.length;
    EXPECT_EQ(map.cols, 0);
    EXPECT_EQ(context.errorCount, 1);
    EXPECT_EQ(log.messages().size(), 1u) << c.length;
  }
}

// A solved direction is a quarter-turn count like any other: a hint turns the tile to it, never further.
TEST_F(MapLoading, SolvedDirectionsAreQuarterTurns) {
  useWorld(2);
  GameMap& map = loadMap("x0y0i8d1r99999999hx1y0i8d2r6");
  // The stored turn is the remainder by 4: 99999999 gives 3 and 6 gives 2. Without that step a
  // hint could leave dir outside 0 to 3.
  EXPECT_EQ(map.tiles[0]->solutionDir, 99999999 % 4);
  EXPECT_EQ(map.tiles[1]->solutionDir, 2);
  map.tiles[0]->grantHint();
  EXPECT_EQ(map.tiles[0]->dir, 3);
  EXPECT_FALSE(map.tiles[0]->isHintUsefull(GameType::Loops));
}

// Covers which tiles are laid out at the start, by their index in the slice. Path cells wait off
// the board in worlds 30 and 42, the loop world 5 places everything, and world 38 starts with the
// first end alone although the level has two.
TEST_F(MapLoading, StartingTilesDependOnTheGameType) {
  struct Case {
    int world;
    const char* slice;
    std::vector<int> onBoard;  // indices into tiles
  };
  // clang-format off
  const Case cases[] = {
      {30, "x0y0i0x1y0i1x2y0i0", {0, 2}},
      {42, "x0y0i0x1y0i21x2y0i0", {0, 2}},
      {34, "x0y0i13x1y0i1x2y0i0", {0}},
      {38, "x0y0i1x1y0i0x2y0i0", {1}},
      {22, "x0y0i0x1y0i1hx2y0i1", {0, 1}},
      {5, "x0y0i0x1y0i1x2y0i0", {0, 1, 2}},
  };
  // clang-format on
  for (const Case& c : cases) {
    useWorld(c.world);
    GameMap& map = loadMap(c.slice);
    std::set<GameTile*> expected;
    for (const int i : c.onBoard) expected.insert(map.tiles[static_cast<std::size_t>(i)]);
    std::set<GameTile*> actual;
    for (GameTile* t : map.grid) {
      if (t) actual.insert(t);
    }
    EXPECT_EQ(actual, expected) << "world " << c.world;
  }
}

TEST_F(MapLoading, DragModeSendsUnmarkedPipePiecesToTheTray) {
  useWorld(21);
  GameMap& map = loadMap("x0y0i0x1y0i1hx2y0i8x3y0i21d3x4y0i15");
  const bool tray[] = {false, false, true, true, false};
  for (std::size_t i = 0; i < map.tiles.size(); ++i) {
    EXPECT_EQ(map.tiles[i]->flagH, tray[i]) << "tile " << i;
    EXPECT_EQ(map.tiles[i]->family(), 8) << "the drag skin";
  }
  EXPECT_EQ(map.tiles[3]->dir, 1) << "a straight folds to two turns";
}

TEST_F(MapLoading, PathModesMarkTheirDots) {
  useWorld(31);
  GameMap& map = loadMap("x0y0i0x1y0i1m4x2y0i0m2");
  // Dots and path cells move to family 10, hence 200 and 201. The dot without a number ends up
  // with 1 and the one with m2 with 3, while the path cell's 4 stays as written.
  EXPECT_EQ(map.tiles[0]->tileID, 200);
  EXPECT_EQ(map.tiles[0]->markValue, 1);
  EXPECT_EQ(map.tiles[1]->tileID, 201);
  EXPECT_EQ(map.tiles[1]->markValue, 4);
  EXPECT_EQ(map.tiles[2]->markValue, 3);
}

TEST_F(MapLoading, NumberWorldEndCodeHoldsForAMapWithinALaunch) {
  context.seed = 12345;
  useWorld(30, 2);
  const int code = loadMap("x0y0i0x1y0i0").tiles[0]->getEndTileCode();
  EXPECT_EQ(loadMap("x0y0i0x1y0i0").tiles[0]->getEndTileCode(), code);
  for (int other = 3; other < 8; ++other) {
    useWorld(30, other);
    EXPECT_NE(loadMap("x0y0i0").tiles[0]->getEndTileCode(), code) << "map " << other;
  }
}

TEST_F(MapLoading, ColorLinesShuffleFamiliesConsistently) {
  useWorld(43);
  for (const long seed : {1L, 2L, 3L, 99L}) {
    srand48(seed);
    GameMap& map = loadMap("x0y0i0d2x3y0i0x0y1i20d1x3y1i20x0y2i40x3y2i40x1y0i3x1y1i23x1y2i43");
    ASSERT_EQ(map.tiles.size(), 9u);
    std::set<int> families;
    // The slice lists three pairs of ends first, at 2k and 2k + 1, then their path cells at 6 + k.
    // File families 0, 1 and 2 come from ID / 20.
    for (std::size_t k = 0; k < 3; ++k) {
      const GameTile* end = map.tiles[2 * k];
      const int family = end->family();
      EXPECT_EQ(map.tiles[2 * k + 1]->family(), family) << "same file family, same new family";
      EXPECT_EQ(map.tiles[6 + k]->family(), family) << "the path cells follow their dots";
      EXPECT_GE(family, 10);
      EXPECT_LT(family, 24);
      families.insert(family);
      EXPECT_EQ(end->dir, 0);
      EXPECT_EQ(end->loadDir, 0);
    }
    EXPECT_EQ(families.size(), 3u) << "different file families never share one";
  }
}

TEST_F(MapLoading, ColorLinesDropTilesOfUnknownColours) {
  useWorld(41);
  GameMap& map = loadMap("x0y0i0x1y0i400x2y0i0");
  EXPECT_EQ(map.tiles.size(), 2u);
  EXPECT_EQ(context.errorCount, 1);
}

TEST_F(MapLoading, BlocksBuildOutlinesFromOwnSidesAndForeignNeighbours) {
  // A block ID is group * 16 plus the sides joined to its own group, with 1 for right and 4 for
  // left: 17 is group 1 joined to the right, 20 the same group joined to the left, 192 group 12
  // with none.
  useWorld(46);
  // Group 0: a lone cell at (0, 0). Group 1: a horizontal pair at (1, 0)-(2, 0). Group 12 (neutral): (0, 1).
  GameMap& map = loadMap("x0y0i0x1y0i17x2y0i20x0y1i192");
  const GameTile* lone = map.tiles[0];
  EXPECT_EQ(lone->solutionDir, 0);
  EXPECT_EQ(lone->family(), 31);
  // Group bits start at bit 2 and hold group + 1; the 2 below them is set on cells with no side in
  // their own group. Here 2 | (1 << 2) = 6.
  EXPECT_EQ(lone->markValue, 2 | (1 << 2));
  EXPECT_EQ(lone->shape(), 0) << "joined to group 1 on the right: one open side";
  EXPECT_EQ(lone->dir, 3);

  const GameTile* pairLeft = map.tiles[1];
  EXPECT_EQ(pairLeft->solutionDir, 1);
  EXPECT_EQ(pairLeft->family(), 32);
  EXPECT_EQ(pairLeft->markValue, 2 << 2);
  EXPECT_EQ(pairLeft->shape(), 1) << "own right side plus the foreign left neighbour";

  const GameTile* stone = map.tiles[3];
  EXPECT_EQ(stone->family(), 43);
  EXPECT_EQ(stone->markValue, 2) << "the neutral group gets no group bits";
}

TEST_F(MapLoading, LoneBlockCellIsAnEndPieceTurnedMinusOne) {
  useWorld(45);
  GameMap& map = loadMap("x0y0i0");
  EXPECT_EQ(map.tiles[0]->shape(), 0);
  // No side is joined at all, so there is no turn to choose. dir leaves its usual range of 0 to 3
  // here, which matters to code that uses it as an index.
  EXPECT_EQ(map.tiles[0]->dir, -1);
  EXPECT_EQ(map.tiles[0]->loadDir, -1);
  EXPECT_EQ(map.tiles[0]->markValue, 2 | (1 << 2));
}

TEST_F(MapLoading, MoveOntoATakenCellChangesNothing) {
  useWorld(25);
  GameMap& map = loadMap("x0y0i1x1y0i1x0y1i1");
  GameTile* a = map.getTileAt(0, 0);
  GameTile* b = map.getTileAt(1, 0);
  EXPECT_FALSE(map.moveTileToNewPosition(a, 0, 0, 1, 0));
  EXPECT_FALSE(map.moveTileToNewPosition(a, 0, 0, 0, 0));
  EXPECT_FALSE(map.moveTileToNewPosition(a, 0, 0, 5, 0)) << "off the board";
  EXPECT_EQ(map.getTileAt(0, 0), a);
  EXPECT_EQ(map.getTileAt(1, 0), b);
  EXPECT_TRUE(map.moveTileToNewPosition(b, 1, 0, 1, 1));
  EXPECT_EQ(map.getTileAt(1, 0), nullptr);
  EXPECT_EQ(map.getTileAt(1, 1), b);
}

TEST_F(MapLoading, GridLookupsStayOnTheBoard) {
  useWorld(25);
  GameMap& map = loadMap("x0y0i0x1y0i1x0y1i15");
  EXPECT_EQ(map.getTileAt(-1, 0), nullptr);
  EXPECT_EQ(map.getTileAt(0, 2), nullptr);
  map.setGameTileAt(map.tiles[1], 7, 0);  // ignored
  // The board has 2 x 2 = 4 cells, so -1 and 4 are the nearest indices outside it and must leave
  // the grid alone.
  map.setGameTileAt(map.tiles[1], -1);
  map.setGameTileAt(map.tiles[1], 4);
  EXPECT_EQ(map.getTileAt(1, 0), map.tiles[1]);
  EXPECT_EQ(map.searchForTileWithEndCode(3, 0), 2);
  EXPECT_EQ(map.searchForTileWithEndCode(2, 1), -1);
  EXPECT_EQ(map.searchForTileWithEndCode(2, -5), 0);
  EXPECT_EQ(map.getNativeTileFor(0, 1), map.tiles[2]);
  EXPECT_EQ(map.getNativeTileFor(3, 3), nullptr);
  map.setGameTileAt(nullptr, 0, 0);  // row counted from the bottom: cell (0, 1)
  EXPECT_EQ(map.getTileAt(0, 1), nullptr);
}

TEST_F(MapLoading, ClearEndsThePlayAndRestoresTheTiles) {
  useWorld(25);
  GameMap& map = loadMap("x0y0i1x2y0i1d1");
  GameTile* t = map.tiles[0];
  ASSERT_TRUE(map.moveTileToNewPosition(t, 0, 0, 1, 0));
  // Set by hand so that the clear has a column to restore; col goes back to its value from
  // loading, and dir to the turn the level was loaded with.
  t->col = 1;
  t->setDir(1);
  t->setGotHint(true);
  map.updateConnections();
  map.clearTMP();
  EXPECT_TRUE(map.grid.empty());
  EXPECT_EQ(t->col, 0);
  EXPECT_FALSE(t->gotHint);
  EXPECT_EQ(t->dir, 0);
  EXPECT_EQ(map.tiles[1]->dir, 1);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(t->getNextTile(s), nullptr);
}

}  // namespace
