/*
 * Runs a clipped red layer through the headless app and judges it by single pixels read back from
 * rendered frames. The fixture builds the clipper, its stencil and its content once, and each test
 * then changes one side: inversion, the stencil node, the alpha threshold, the content's opacity
 * or the clipper's place in the tree. The last test also follows the stencil's own life, since it
 * is not an ordinary child yet has to run and stop with the clipper.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionInterval.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/nodes/NodesTestSupport.h"

using namespace tl;

namespace {

constexpr Color4B kRed(255, 0, 0, 255), kBlack(0, 0, 0, 255);

// A full-screen red layer inside a clipping node whose stencil is a 200 x 200 square at the screen's middle.
class ClippingNodeTest : public test::NodeTest {
 protected:
  void SetUp() override {
    NodeTest::SetUp();
    clipper = ClippingNode::create(square(255));
    content = LayerColor::create(kRed);
    clipper->addChild(content);
    scene->addChild(clipper);
  }

  Sprite* square(std::uint8_t alpha) {
    Sprite* stencil = Sprite::createWithTexture(
        test::makeTexture(200, 200, [alpha](int, int) { return Color4B(255, 255, 255, alpha); }));
    stencil->setPosition(kMiddle);
    return stencil;
  }

  static constexpr Vec2 kMiddle{480, 853};
  static constexpr Vec2 kOutside{480, 853 + 300};
  ClippingNode* clipper = nullptr;
  LayerColor* content = nullptr;
};

}  // namespace

TEST_F(ClippingNodeTest, ChildrenShowOnlyInsideTheStencilOrOnlyOutsideWhenInverted) {
  EXPECT_EQ(pixelAt(kMiddle), kRed);
  EXPECT_EQ(pixelAt(kMiddle + Vec2(90, 90)), kRed);
  // The square reaches 100 points from the middle, so an offset of 90 is inside it and 110 is
  // outside.
  EXPECT_EQ(pixelAt(kMiddle + Vec2(110, 0)), kBlack);
  EXPECT_EQ(pixelAt(kOutside), kBlack);
  clipper->setInverted(true);
  EXPECT_EQ(pixelAt(kMiddle), kBlack);
  EXPECT_EQ(pixelAt(kOutside), kRed);
}

TEST_F(ClippingNodeTest, AnEmptyStencilShowsNothingUntilItIsGivenContent) {
  Node* stencil = Node::create();
  clipper->setStencil(stencil);
  EXPECT_EQ(pixelAt(kMiddle), kBlack);
  stencil->addChild(square(255));  // the stencil is read afresh every frame
  EXPECT_EQ(pixelAt(kMiddle), kRed);
  clipper->setInverted(true);
  // Inversion is still on here, and without a stencil the middle is red again: with nothing to
  // clip by, the children are drawn whole.
  clipper->setStencil(nullptr);
  EXPECT_EQ(pixelAt(kMiddle), kRed);
}

TEST_F(ClippingNodeTest, StencilAlphaIsASoftMaskUnlessAThresholdIsSet) {
  clipper->setStencil(square(128));
  struct Case {
    float threshold;
    int red;
  };
  // An alpha of 128 is about 0.502 of 255. A threshold of 1 keeps the soft mask, giving red 128;
  // 0.4 and 0 lie below 0.502, so the pixel passes in full; 0.6 lies above it, so nothing is
  // shown.
  const Case cases[] = {{1.0f, 128}, {0.4f, 255}, {0.6f, 0}, {0.0f, 255}};
  for (const Case& c : cases) {
    clipper->setAlphaThreshold(c.threshold);
    const Color4B got = pixelAt(kMiddle);
    EXPECT_NEAR(got.r, c.red, 2) << "threshold " << c.threshold;
    EXPECT_EQ(got.g, 0);
  }
}

TEST_F(ClippingNodeTest, TranslucentChildrenBlendAsTheyWouldUnclipped) {
  LayerColor* white = LayerColor::create(Color4B::WHITE);
  scene->addChild(white, -1);
  content->setOpacity(128);
  const Color4B got = pixelAt(kMiddle);
  // Half-opaque red over white keeps red at 255, while green and blue fall to 255 * (1 - 128 /
  // 255) = 127.
  EXPECT_EQ(got.r, 255);
  EXPECT_NEAR(got.g, 127, 2);
  EXPECT_NEAR(got.b, 127, 2);
  EXPECT_EQ(pixelAt(kOutside), Color4B::WHITE);
}

TEST_F(ClippingNodeTest, TheStencilEntersAndExitsWithItsNodeAndRunsItsActions) {
  Node* stencil = clipper->getStencil();
  EXPECT_TRUE(stencil->isRunning());
  stencil->runAction(MoveBy::create(0.1f, Vec2(300, 0)));
  app.step(10);
  EXPECT_EQ(pixelAt(kMiddle + Vec2(300, 0)), kRed);
  EXPECT_EQ(pixelAt(kMiddle), kBlack);
  // The extra reference keeps the clipper alive between leaving the scene and being added again;
  // it is released only once the scene holds the clipper.
  clipper->retain();
  clipper->removeFromParent();
  EXPECT_FALSE(stencil->isRunning());
  scene->addChild(clipper);
  clipper->release();
  EXPECT_TRUE(stencil->isRunning());
}
