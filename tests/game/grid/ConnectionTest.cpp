/*
 * Checks how neighbouring tiles are joined and how a line is walked, coloured and cut. Boards are
 * written as level text in a fixed pose; updateConnections then links tiles whose ports face each
 * other, and the walk, the path check and the wrong-join tests work on those links. The links are
 * renewed by updateConnections, so it runs again after a tile is turned. Sides are numbered 0
 * right, 1 down, 2 left, 3 up, and an end with d3 opens to the right.
 */
#include <string>

#include "game/grid/TileTables.h"
#include "tests/game/grid/GridTestSupport.h"

namespace {

class Connections : public GridTest {};

TEST_F(Connections, JoinOnlyWhereBothFacingSidesCarryPorts) {
  GameMap& map = loadAsWritten("x0y0i1x1y0i1x2y0i8d2x0y1i14x1y1i14");
  map.updateConnections();
  GameTile* left = map.getTileAt(0, 0);
  GameTile* middle = map.getTileAt(1, 0);
  EXPECT_EQ(left->getNextTile(0), middle);
  EXPECT_EQ(middle->getNextTile(2), left);
  EXPECT_EQ(middle->getNextTile(0), nullptr) << "the corner's left side is blank";
  EXPECT_EQ(map.getTileAt(2, 0)->getNextTile(2), nullptr);
  // Crossings join on every side that faces a port, whatever the segment.
  EXPECT_EQ(map.getTileAt(0, 1)->getNextTile(0), map.getTileAt(1, 1));
  EXPECT_EQ(map.getTileAt(0, 1)->getNextTile(3), nullptr) << "the straight above runs sideways";
}

TEST_F(Connections, TurningApartCutsTheJoinOnTheNextUpdate) {
  GameMap& map = loadAsWritten("x0y0i0d3x1y0i0d1");
  map.updateConnections();
  EXPECT_EQ(map.tiles[0]->numberOfOpenConnections(), 0);
  map.tiles[1]->setDir(0);
  map.updateConnections();
  EXPECT_EQ(map.tiles[0]->getNextTile(0), nullptr);
  EXPECT_EQ(map.tiles[0]->numberOfOpenConnections(), 1);
}

TEST_F(Connections, WalkFollowsTheLineToItsOtherEnd) {
  GameMap& map = loadAsWritten("x0y0i0d3x1y0i1x2y0i8x2y1i0d2");
  map.updateConnections();
  const GamePathResult walk = map.tiles[0]->getPathResult();
  EXPECT_EQ(walk.startCode, 2);
  EXPECT_EQ(walk.endCount, 2);
  EXPECT_FALSE(walk.looseEnd);
  EXPECT_FALSE(walk.foreignEnd);
  ASSERT_EQ(walk.visited.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(walk.visited[i], map.tiles[i]) << "visit " << i;
  // The lists are indexed by the side through which the walk came into a tile, so a step to the
  // right files the next tile under 2, its left side, and a step down files it under 3.
  ASSERT_EQ(walk.enteredBy[0].size(), 1u) << "the start counts as entered through its own port";
  EXPECT_EQ(walk.enteredBy[0][0], map.tiles[0]);
  EXPECT_EQ(walk.enteredBy[2].size(), 2u) << "the straight and the corner, through their left sides";
  EXPECT_EQ(walk.enteredBy[3].size(), 1u) << "the last end, from above";
}

TEST_F(Connections, WalkReportsLooseAndForeignEnds) {
  GameMap& loose = loadAsWritten("x0y0i0d3x1y0i1");
  loose.updateConnections();
  const GamePathResult open = loose.tiles[0]->getPathResult();
  EXPECT_TRUE(open.looseEnd);
  EXPECT_EQ(open.endCount, 1);

  // The second board joins an end of code 2 to one of code 3. The foreign end closes the line, so
  // nothing is loose, but endCount stays at 1 because the foreign end is not counted.
  GameMap& mixed = loadAsWritten("x0y0i0d3x1y0i1x2y0i15d1");
  mixed.updateConnections();
  const GamePathResult walk = mixed.tiles[0]->getPathResult();
  EXPECT_TRUE(walk.foreignEnd);
  EXPECT_FALSE(walk.looseEnd);
  EXPECT_EQ(walk.endCount, 1);
}

TEST_F(Connections, WalkStaysOnTheSegmentItEntered) {
  // A crossing at (1, 1): the line runs left to right through it; a straight above plugs its other segment.
  GameMap& map = loadAsWritten("x0y1i0d3x1y1i14x2y1i0d1x1y0i1d1");
  map.updateConnections();
  // Without this join the count of 3 below would prove nothing, since the walk could not have
  // strayed upwards anyway.
  ASSERT_EQ(map.getTileAt(1, 1)->getNextTile(3), map.getTileAt(1, 0));
  const GamePathResult walk = map.getTileAt(0, 1)->getPathResult();
  EXPECT_EQ(walk.visited.size(), 3u);
  EXPECT_FALSE(walk.looseEnd) << "the crossing's open vertical segment is not this line's";
  EXPECT_EQ(walk.endCount, 2);
}

TEST_F(Connections, PathCheckColoursOnlyTheSegmentsOfTheLine) {
  useWorld(10);
  GameMap& map = loadAsWritten("x0y1i0d3x1y1i14x2y1i0d1x1y0i1d1");
  map.updateConnections();
  map.grayPipes();
  EXPECT_TRUE(map.checkPathForTag(2));
  const GameTile* crossing = map.getTileAt(1, 1);
  EXPECT_EQ(crossing->colorTags[1], 2) << "the horizontal segment carries the line";
  EXPECT_EQ(crossing->colorTags[0], GameMap::getLineZERO());
  EXPECT_EQ(map.getTileAt(1, 0)->colorTags[0], GameMap::getLineZERO());
}

TEST_F(Connections, WalkHandlesLinesAsLongAsTheLargestBoard) {
  // A snake through a 200 x 200 board: 40000 tiles on one line.
  constexpr int kSide = 200;
  std::string slice;
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      const bool goingRight = r % 2 == 0;
      const bool lastInRow = goingRight ? c == kSide - 1 : c == 0;
      const bool firstInRow = goingRight ? c == 0 : c == kSide - 1;
      // Bits follow the side numbers: 1 right, 2 down, 4 left, 8 up. At column 199 of row 0 the
      // mask is 4 | 2 = 6, a corner from left to down; the first and last tiles get one bit each
      // and become the line's two ends.
      int mask = 0;
      if (!lastInRow) mask |= goingRight ? 1 : 4;
      if (!firstInRow || r > 0) mask |= firstInRow ? 8 : (goingRight ? 4 : 1);
      if (lastInRow && r < kSide - 1) mask |= 2;
      const TileTables::MaskPose pose = TileTables::poseForMask(mask);
      slice += "x" + std::to_string(c) + "y" + std::to_string(r) + "i" + std::to_string(pose.shape) + "d" +
               std::to_string(pose.dir);
    }
  }
  GameMap& map = loadAsWritten(slice);
  ASSERT_EQ(map.tiles.size(), static_cast<std::size_t>(kSide * kSide));
  map.updateConnections();
  const GamePathResult walk = map.getTileAt(0, 0)->getPathResult();
  EXPECT_EQ(walk.visited.size(), static_cast<std::size_t>(kSide * kSide));
  EXPECT_EQ(walk.endCount, 2);
  EXPECT_FALSE(walk.looseEnd);
}

TEST_F(Connections, WrongJoinsBetweenDifferentEndsAreCut) {
  useWorld(42);
  // A drawn piece of colour 11 runs into a dot of colour 12.
  GameMap& map = loadAsWritten("x0y0i221x1y0i240d1x2y0i240d3");
  map.updateConnections();
  GameTile* piece = map.getTileAt(0, 0);
  GameTile* dot = map.getTileAt(1, 0);
  ASSERT_EQ(piece->getNextTile(0), dot);
  EXPECT_FALSE(piece->isConnectionWrong()) << "a drawn piece is no end";
  const int tagBefore = piece->colorTags[0];
  // Tile IDs are colour * 20 + shape, so 221 is colour 11 with shape 1 and the reset takes it to
  // 220. The joins go at once, without another updateConnections.
  piece->resetWrongConnections();
  EXPECT_EQ(piece->tileID, 220) << "back to a bare dot of its colour";
  EXPECT_EQ(piece->colorTags[0], tagBefore) << "the ID alone changes";
  EXPECT_EQ(dot->getNextTile(2), nullptr);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(piece->getNextTile(s), nullptr);

  // As a dot turned to the right, the same tile is an end and now meets colour 12, so the join
  // counts as wrong. The tile at (2, 0) faces away from both and has no join to judge.
  map.tiles[0]->setID(220);
  map.tiles[0]->setDir(3);
  map.updateConnections();
  EXPECT_TRUE(map.tiles[0]->isConnectionWrong());
  EXPECT_FALSE(map.tiles[2]->isConnectionWrong());
}

}  // namespace
