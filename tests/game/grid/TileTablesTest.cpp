/*
 * Pins down the lookup tables behind the tiles: which sides of a turned shape are open, how many
 * distinct turns a shape has, which pose opens a given set of sides, and which code an end piece
 * carries in a world. The port table is checked first with literal values, and the pose test then
 * uses it to verify poseForMask by a round trip. The functions are called with plain numbers, so
 * no map or scene is needed.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/data/WorldTables.h"
#include "game/grid/TileTables.h"

namespace {

using TileTables::turnedPortKey;

// One shape at one turn with the expected key per side: -1 means closed, 0 or 1 names the segment
// the port belongs to. A piece with two separate paths uses both numbers.
struct PortCase {
  int shape;
  int dir;
  bool fourWay3;
  std::array<int, 4> keys;  // sides right, down, left, up
};

class TurnedPorts : public ::testing::TestWithParam<PortCase> {};

TEST_P(TurnedPorts, AnswerTheKeyOfEachTurnedSide) {
  const PortCase& c = GetParam();
  for (int side = 0; side < 4; ++side) {
    EXPECT_EQ(turnedPortKey(c.shape, c.dir, side, c.fourWay3), c.keys[side])
        << "shape " << c.shape << " dir " << c.dir << " side " << side;
  }
}

// A turn moves the port on side s to side (s + dir) modulo 4. An end opens on side 1, so three
// turns give (1 + 3) % 4 = 0, the right side.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TurnedPorts,
    ::testing::Values(PortCase{0, 0, false, {-1, 0, -1, -1}},  // an end piece opens downward
                      PortCase{0, 1, false, {-1, -1, 0, -1}},  // one turn: the port faces left
                      PortCase{0, 3, false, {0, -1, -1, -1}},
                      PortCase{0, -1, false, {0, -1, -1, -1}},  // a lone block cell's turn of -1 is three turns
                      PortCase{1, 1, false, {-1, 0, -1, 0}},    // a straight turned once runs up-down
                      PortCase{8, 0, false, {-1, 0, 0, -1}}, PortCase{8, 2, false, {0, -1, -1, 0}},
                      PortCase{9, 0, false, {1, 0, 0, 1}},  // two corners: right-up is segment 1
                      PortCase{9, 1, false, {1, 1, 0, 0}},
                      PortCase{14, 0, false, {1, 0, 1, 0}},  // crossing: right-left is segment 1
                      PortCase{14, 1, false, {0, 1, 0, 1}}, PortCase{10, 0, false, {-1, 0, 0, 0}},
                      PortCase{3, 0, false, {0, -1, 0, 0}},  // three-way outside the line-drawing worlds
                      PortCase{3, 0, true, {0, 0, 0, 0}},    // four-way inside them
                      PortCase{4, 2, false, {0, 0, 0, 0}},
                      PortCase{4, 2, true, {-1, -1, -1, -1}},  // a blank wall there
                      PortCase{17, 2, false, {-1, -1, -1, 0}}));

// Sides run from 0 to 3 and shapes from 0 to 19; values just beyond either limit answer -1, like a
// closed side.
TEST(TurnedPortsOutsideTheTable, AnswerNoPort) {
  EXPECT_EQ(turnedPortKey(1, 0, 4, false), -1);
  EXPECT_EQ(turnedPortKey(1, 0, -1, false), -1);
  EXPECT_EQ(TileTables::unturnedPortKey(20, 0, false), -1);
  EXPECT_EQ(TileTables::unturnedPortKey(-1, 0, false), -1);
}

TEST(PortVariant, FollowsTheWorld) {
  for (int world = 0; world < kWorldCount; ++world) {
    const GameType type = gameTypeOfWorld(world);
    const bool lineWorld = type == GameType::NumberMaze || type == GameType::OneLine || type == GameType::ColorConnect;
    EXPECT_EQ(TileTables::usesFourWayShape3(world), lineWorld) << "world " << world;
  }
}

TEST(RotationCounts, MatchTheShapesSymmetry) {
  constexpr int kCounts[20] = {4, 2, 4, 4, 2, 2, 4, 2, 4, 4, 4, 2, 2, 1, 1, 4, 4, 4, 4, 4};
  for (int shape = 0; shape < 20; ++shape) EXPECT_EQ(TileTables::rotationCount(shape), kCounts[shape]);
  // 13 + 20 * 7 = 153, and 153 modulo 20 is shape 13 again.
  EXPECT_EQ(TileTables::rotationCount(13 + 20 * 7), 1) << "counted by shape, whatever the family";
}

TEST(MaskPoses, OpenExactlyTheSidesOfTheirMask) {
  // Mask 0 is left out because the round trip cannot hold for it: its pose is shape 0 at turn -1,
  // which the port table reports as open to the right. It is checked on its own below.
  for (int mask = 1; mask < 16; ++mask) {
    const TileTables::MaskPose pose = TileTables::poseForMask(mask);
    int open = 0;
    for (int side = 0; side < 4; ++side) {
      if (turnedPortKey(pose.shape, pose.dir, side, false) != -1) open |= 1 << side;
    }
    EXPECT_EQ(open, mask) << "mask " << mask << " -> shape " << pose.shape << " dir " << pose.dir;
  }
  EXPECT_EQ(TileTables::poseForMask(0).shape, 0);
  EXPECT_EQ(TileTables::poseForMask(0).dir, -1);
  // 16 + 5 = 21 keeps only 5, right plus left, which is the straight piece.
  EXPECT_EQ(TileTables::poseForMask(16 + 5).shape, 1) << "only the low four bits count";
}

struct EndCodeCase {
  int tileID;
  int world;
  int expected;
};

// Which shapes count as ends depends on the world: id 15 has code 3 in world 1 but none in worlds
// 30 and 42. In world 42 the code follows the family and wraps: family 30 gives 37, family 31
// gives 17 again, as family 10 does.
TEST(EndCodes, FollowTheWorldRules) {
  const EndCodeCase cases[] = {
      {0, 1, 2},     {15, 1, 3},    {16, 1, 15},   {17, 1, 17},   {1, 1, -1},
      {40, 21, 2},   {8, 25, -1},   {220, 42, 18}, {600, 42, 37}, {620, 42, 17},
      {200, 42, 17}, {221, 42, -1}, {15, 42, -1},  {15, 30, -1},  {5, 38, -1},
  };
  for (const EndCodeCase& c : cases) {
    EXPECT_EQ(TileTables::endCodeFor(c.tileID, c.world, 3, 100), c.expected)
        << "id " << c.tileID << " world " << c.world;
  }
}

TEST(EndCodes, OfNumberAndOneLineWorldsComeFromSeedAndMap) {
  for (const int world : {29, 32, 37, 40}) {
    // The two numbers are added and reduced modulo 6: (10 + 4) % 6 = 2, so the code is 19.
    EXPECT_EQ(TileTables::endCodeFor(200, world, 4, 10), 17 + (10 + 4) % 6);
    EXPECT_EQ(TileTables::endCodeFor(200, world, 4, 10), TileTables::endCodeFor(200, world, 4, 10));
    // 4 to 9 are six consecutive values, so their remainders modulo 6 all differ and none of these
    // codes can equal the one for 4.
    for (int other = 5; other < 10; ++other) {
      EXPECT_NE(TileTables::endCodeFor(200, world, 4, 10), TileTables::endCodeFor(200, world, other, 10));
    }
  }
}

// Turns are equal when they agree modulo the rotation count: for shape 11 it is 2, so 3 and 1
// match, while a corner with 4 keeps 0 and 2 apart.
TEST(TurnsMatch, ComparesByTheShapesSymmetry) {
  EXPECT_TRUE(TileTables::turnsMatch(13, 0, 3));
  EXPECT_TRUE(TileTables::turnsMatch(14, 1, 2));
  EXPECT_TRUE(TileTables::turnsMatch(1, 0, 2));
  EXPECT_FALSE(TileTables::turnsMatch(1, 0, 1));
  EXPECT_TRUE(TileTables::turnsMatch(11, 3, 1));
  EXPECT_FALSE(TileTables::turnsMatch(8, 0, 2));
  EXPECT_TRUE(TileTables::turnsMatch(8, 2, 2));
}

}  // namespace
