#include <gtest/gtest.h>

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrame.h"
#include "tests/engine/nodes/NodesTestSupport.h"

using namespace tl;

namespace {

constexpr Color4B kCorner(255, 0, 0, 255), kEdge(0, 255, 0, 255), kCentre(0, 0, 255, 255);

// A 30 x 30 frame cut into 10-pixel bands: red corners, green edges, a blue centre.
class Scale9SpriteTest : public test::NodeTest {
 protected:
  void SetUp() override {
    NodeTest::SetUp();
    Texture2D* texture = test::makeTexture(30, 30, [](int x, int y) {
      const bool midX = x >= 10 && x < 20, midY = y >= 10 && y < 20;
      if (midX && midY) return kCentre;
      return midX || midY ? kEdge : kCorner;
    });
    sprite = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30)),
                                                 Rect(10, 10, 10, 10));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(kOrigin);
    sprite->setScale(2);
    scene->addChild(sprite);
  }
  // A point of the sprite's own space on screen.
  Color4B at(float x, float y) { return pixelAt(kOrigin + Vec2(x, y) * 2.0f); }

  static constexpr Vec2 kOrigin{200, 500};
  Scale9Sprite* sprite = nullptr;
};

}  // namespace

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
  EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
  sprite->setPreferredSize(Size(300, 150));
  EXPECT_EQ(at(5, 5), kCorner);
  EXPECT_EQ(at(295, 145), kCorner);
  EXPECT_EQ(at(15, 5), kEdge);    // already the bottom edge, 15 points in
  EXPECT_EQ(at(295, 75), kEdge);  // the right edge
  EXPECT_EQ(at(150, 75), kCentre);
  EXPECT_EQ(at(15, 15), kCentre);
}

TEST_F(Scale9SpriteTest, CapsShrinkWhenTheSizeIsSmallerThanBoth) {
  sprite->setContentSize(Size(10, 100));
  EXPECT_EQ(at(2, 50), kEdge);  // the left edge, half as wide
  EXPECT_EQ(at(8, 50), kEdge);  // the right edge
  EXPECT_EQ(at(2, 2), kCorner);
  sprite->setCapInsets(Rect());  // the middle third: the same cut for this frame
  EXPECT_EQ(sprite->getCapInsets(), Rect(10, 10, 10, 10));
}

TEST_F(Scale9SpriteTest, AMissingFrameDrawsThePlaceholder) {
  app.expectWarning("missing sprite frame nowhere.png");
  Scale9Sprite* missing = Scale9Sprite::createWithSpriteFrameName("nowhere.png");
  ASSERT_NE(missing, nullptr);
  missing->setPosition(700, 1200);
  missing->setContentSize(Size(100, 100));
  scene->addChild(missing);
  EXPECT_EQ(pixelAt(Vec2(700, 1200)), Color4B(255, 0, 255, 255));
}
