/*
 * Checks which part of its image a progress timer shows, using a picture with a different colour
 * in each quarter, so that one pixel tells both whether a quarter is visible and whether it shows
 * the right piece of the image. The radial tests set a percentage and sample around the middle,
 * the bar test does the same for a straight edge, and the action test steps the app and reads the
 * percentage without looking at pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/ProgressTimerActions.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/nodes/NodesTestSupport.h"

using namespace tl;

namespace {

constexpr Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);
constexpr Color4B kBackground(0, 0, 0, 255);

// A 200 x 200 timer at the screen's middle whose image has a colour per quarter: red top-left, green top-right,
// blue bottom-left, yellow bottom-right.
class ProgressTimerTest : public test::NodeTest {
 protected:
  void SetUp() override {
    NodeTest::SetUp();
    // Image rows count downwards, so y below 100 is the upper half, whereas the node offsets used
    // in the tests count upwards.
    Texture2D* quarters = test::makeTexture(200, 200, [](int x, int y) {
      if (y < 100) return x < 100 ? kRed : kGreen;
      return x < 100 ? kBlue : kYellow;
    });
    timer = ProgressTimer::create(Sprite::createWithTexture(quarters));
    timer->setPosition(kMiddle);
    scene->addChild(timer);
  }

  static constexpr Vec2 kMiddle{480, 853};
  ProgressTimer* timer = nullptr;
};

}  // namespace

TEST_F(ProgressTimerTest, ARadialTimerSweepsClockwiseFromTwelveShowingItsImage) {
  const Vec2 topLeft(-50, 50), topRight(50, 50), bottomLeft(-50, -50), bottomRight(50, -50);
  struct Case {
    float percent;
    bool reverse;
    bool shown[4];  // top-left, top-right, bottom-right, bottom-left
  };
  // A quarter of the image is 25 percent. Going forward the order is top-right, bottom-right,
  // bottom-left, top-left; in reverse, the first 25 percent is the top-left quarter.
  const Case cases[] = {
      {0, false, {false, false, false, false}}, {25, false, {false, true, false, false}},
      {50, false, {false, true, true, false}},  {75, false, {false, true, true, true}},
      {100, false, {true, true, true, true}},   {25, true, {true, false, false, false}},
      {140, false, {true, true, true, true}},  // clamped to 100
  };
  // Points and colours follow the clockwise order of Case::shown, so one index q serves all three.
  const Vec2 points[4] = {topLeft, topRight, bottomRight, bottomLeft};
  const Color4B colours[4] = {kRed, kGreen, kYellow, kBlue};
  for (const Case& c : cases) {
    timer->setPercentage(c.percent);
    timer->setReverseDirection(c.reverse);
    // One captured frame serves all four samples, where pixelAt would draw a new one for each.
    const FrameImage frame = app.capture();
    for (int q = 0; q < 4; ++q) {
      const Vec2 px = app.designToPixel(kMiddle + points[q]);
      const Color4B got = frame.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
      EXPECT_EQ(got, c.shown[q] ? colours[q] : kBackground)
          << c.percent << "% " << (c.reverse ? "reversed" : "") << " quarter " << q;
    }
  }
}

TEST_F(ProgressTimerTest, TheSectorEdgeFollowsThePercentage) {
  // At 10 percent the sector ends 36 degrees past twelve: a point at 30 degrees is in, one at 42 is out.
  timer->setPercentage(10);
  // The angle is measured clockwise from twelve, so sine gives x and cosine gives y: 30 degrees at
  // radius 80 is about (40, 69), well inside the 100-point half side.
  auto at = [&](float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return pixelAt(kMiddle + Vec2(std::sin(r), std::cos(r)) * 80.0f);
  };
  EXPECT_EQ(at(30), kGreen);
  EXPECT_EQ(at(42), kBackground);
  // The outline starts at the centre of the 200 x 200 image, in the timer's own coordinates.
  EXPECT_EQ(timer->radialOutline().front(), Vec2(100, 100));
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentageOverTime) {
  timer->setPercentage(10);
  timer->runAction(ProgressTo::create(1.0f, 90));
  // 31 steps are about half of the one-second action, so the value is near 10 + 80 * 0.5 = 50. The
  // next 31 take it past the end, where it must stop at exactly 90.
  app.step(31);
  EXPECT_NEAR(timer->getPercentage(), 50, 3);
  app.step(31);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 90);
  timer->runAction(ProgressFromTo::create(0.5f, 0, 100));
  app.step(1);
  // The timer stood at 90, so a value below 10 after one step proves that the action begins from
  // its own start value.
  EXPECT_LT(timer->getPercentage(), 10);
  app.step(31);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, ABarGrowsFromItsMidpoint) {
  timer->setType(ProgressTimer::Type::BAR);
  timer->setMidpoint(Vec2(0, 0.5f));
  // Only the width changes, and it grows from the left edge set by the midpoint. At 50 percent the
  // left 100 points show at full height, so both samples at -50 have colour and the one at +50
  // does not.
  timer->setBarChangeRate(Vec2(1, 0));
  timer->setPercentage(50);
  EXPECT_EQ(pixelAt(kMiddle + Vec2(-50, 50)), kRed);
  EXPECT_EQ(pixelAt(kMiddle + Vec2(-50, -50)), kBlue);
  EXPECT_EQ(pixelAt(kMiddle + Vec2(50, 50)), kBackground);
}
