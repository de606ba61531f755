// Frames whose size or shape the game's layout arithmetic relies on: anchors given as fractions, scales worked
// out from a fixed width, pieces turned by quarter turns, sprites stretched into bars and squares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/artgen/SheetReader.h"

namespace artgen_test {
namespace {

struct SizeRule {
  std::string name;
  int width, height;  // 0: any, as long as the frame is square when `square`
  bool square;
  const char* why;
};

const std::vector<SizeRule> kSizeRules = {
    {"tHand.png", 172, 201, false, "the hand's anchor fraction puts its fingertip at (61, 24)"},
    {"tHand2.png", 172, 201, false, "the pressed hand swaps in under the same anchor"},
    {"cross2.png", 160, 0, false, "the branch line's x-scale is the band length / 160 / 0.75"},
    {"lineBlocksLine.png", 120, 0, false, "at the blocks board's 0.75 stretch it reaches the edge of a 180 cell"},
    {"DotConnectLine.png", 1, 0, false, "its x-scale is the segment length in points"},
    {"slideThePipePiece.png", 192, 192, false, "sliding blocks fill the 192-point cells"},
    {"onelineTileBright.png", 160, 160, false, "one-line cells are 160 points"},
    {"onelineTileDark.png", 160, 160, false, "one-line cells are 160 points"},
    {"ddBright1.png", 0, 0, true, "tray slots are shown turned by quarter turns"},
    {"ddBright2.png", 0, 0, true, "tray slots are shown turned by quarter turns"},
    {"ddBright3.png", 0, 0, true, "tray slots are shown turned by quarter turns"},
    {"ddDark2.png", 0, 0, true, "tray slots are shown turned by quarter turns"},
    {"ddDark3.png", 0, 0, true, "tray slots are shown turned by quarter turns"},
    {"lvlEndRing.png", 0, 0, true, "the radial progress turns about the ring's centre"},
    {"diffSelectExpCircle.png", 0, 0, true, "the radial progress turns about the ring's centre"},
};

TEST(FrameGeometry, SizesTheLayoutDependsOn) {
  for (const auto& rule : kSizeRules) {
    auto img = frameImage(rule.name);
    ASSERT_TRUE(img.has_value()) << rule.name;
    if (rule.width) {
      EXPECT_EQ(img->width, rule.width) << rule.name << ": " << rule.why;
    }
    if (rule.height) {
      EXPECT_EQ(img->height, rule.height) << rule.name << ": " << rule.why;
    }
    if (rule.square) {
      EXPECT_EQ(img->width, img->height) << rule.name << ": " << rule.why;
    }
  }
}

// The cross-path knot is drawn at 0.75 with its line child stretched 4/3 high: the line is as thick as the knot.
TEST(FrameGeometry, CrossPathLineIsAsThickAsItsKnot) {
  auto knot = frameImage("flowCircleKnot.png");
  auto line = frameImage("cross2.png");
  ASSERT_TRUE(knot && line);
  EXPECT_NEAR(line->height * 4.0 / 3.0, knot->height, 1.0);
}

TEST(FrameGeometry, StretchedBarsAreSolid) {
  for (const char* name : {"lineBlocksLine.png", "DotConnectLine.png", "cross2.png"}) {
    auto img = frameImage(name);
    ASSERT_TRUE(img.has_value()) << name;
    int holes = 0;
    for (int y = 0; y < img->height; ++y) {
      for (int x = 0; x < img->width; ++x) holes += img->alpha(x, y) != 255;
    }
    EXPECT_EQ(holes, 0) << name << " is stretched into bands and squares and must be fully opaque";
  }
}

TEST(FrameGeometry, HandPointsWithItsFingertipAtTheAnchor) {
  // Anchor (0.35465115, 0.880597) counted from the bottom-left: 61 from the left, 24 from the top.
  for (const char* name : {"tHand.png", "tHand2.png"}) {
    auto img = frameImage(name);
    ASSERT_TRUE(img.has_value()) << name;
    EXPECT_EQ(img->alpha(61, 24 + 6), 255) << name << ": the finger covers its anchor";
  }
  auto idle = frameImage("tHand.png");
  ASSERT_TRUE(idle.has_value());
  int top = 0;
  while (top < idle->height && idle->alpha(61, top) < 128) ++top;
  EXPECT_LE(top, 24) << "the fingertip is below the anchor";
  EXPECT_GE(top, 24 - 20) << "the fingertip is well above the anchor";
}

// The board turns one-way arrows by the line's angle minus 90 degrees, so the unturned arrow points down.
TEST(FrameGeometry, OneWayArrowPointsDownUnturned) {
  for (const char* name : {"DotConnectArrow4.png", "DotConnectArrowShadow.png"}) {
    auto img = frameImage(name);
    ASSERT_TRUE(img.has_value()) << name;
    auto rowWidth = [&](int y) {
      int n = 0;
      for (int x = 0; x < img->width; ++x) n += img->alpha(x, y) >= 128;
      return n;
    };
    EXPECT_GT(rowWidth(img->height / 4), rowWidth(img->height * 3 / 4)) << name << " is wider at the bottom";
    int lowest = -1;
    for (int y = 0; y < img->height; ++y) {
      if (rowWidth(y) > 0) lowest = y;
    }
    int sumX = 0, n = 0;
    for (int x = 0; x < img->width; ++x) {
      if (img->alpha(x, lowest) >= 128) sumX += x, ++n;
    }
    ASSERT_GT(n, 0);
    EXPECT_NEAR(sumX / double(n), (img->width - 1) / 2.0, 2.0) << name << ": the tip is not centred";
  }
}

}  // namespace
}  // namespace artgen_test
