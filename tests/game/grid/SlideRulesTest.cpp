#include <gtest/gtest.h>

#include <limits>

#include "game/grid/SlideRules.h"

namespace {

struct ReleaseCase {
  float cells;
  bool lowFree;
  bool highFree;
  bool vertical;
  int step;
};

TEST(SlideRelease, SnapsToOneFreeCellAtMost) {
  // clang-format off
  const ReleaseCase cases[] = {
      {0.1f, true, true, false, 1},     // any move right rounds up
      {-0.1f, true, true, false, 0},    // a short move left stays
      {-0.3f, true, true, false, -1},   // beyond a fifth of a cell it snaps
      {0.5f, true, false, false, 0},    // the cell to the right is taken
      {-2.5f, true, true, false, -1},   // never more than one cell
      {3.0f, true, true, false, 1},
      {0.0f, true, true, false, 0},
      {-0.1f, true, true, true, -1},    // vertical moves round away from zero
      {0.1f, true, true, true, 1},
      {-0.5f, false, true, true, 0},
      {0.9f, true, true, true, 1},
  };
  // clang-format on
  for (const ReleaseCase& c : cases) {
    EXPECT_EQ(slideReleaseStep(c.cells, c.lowFree, c.highFree, c.vertical), c.step)
        << c.cells << (c.vertical ? " vertical" : " horizontal");
  }
}

TEST(SlideRelease, IgnoresNonFiniteOffsets) {
  EXPECT_EQ(slideReleaseStep(std::numeric_limits<float>::quiet_NaN(), true, true, false), 0);
  EXPECT_EQ(slideReleaseStep(std::numeric_limits<float>::infinity(), true, true, true), 0);
}

TEST(SlideFollow, KeepsTheTileWithinOneCellOfAFreeNeighbour) {
  EXPECT_FLOAT_EQ(slideFollowOffset(250.0f, 100.5f, true, true), 100.0f);
  EXPECT_FLOAT_EQ(slideFollowOffset(-250.0f, 100.5f, true, true), -100.0f);
  EXPECT_FLOAT_EQ(slideFollowOffset(40.0f, 100.0f, true, false), 0.0f);
  EXPECT_FLOAT_EQ(slideFollowOffset(-40.0f, 100.0f, true, false), -40.0f);
  EXPECT_FLOAT_EQ(slideFollowOffset(std::numeric_limits<float>::quiet_NaN(), 100.0f, true, true), 0.0f);
}

}  // namespace
