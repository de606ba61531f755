/*
 * Checks the geometry of nodes: how position, anchor, scale and rotation place content in the
 * parent, and how points travel between a node and the world. Most tests build nodes without a
 * running scene and compare transformed points with values worked out by hand. Since no frame loop
 * runs here, the fixture empties the autorelease pool after each test. One test also sets the
 * director's frame and design size, because layers and scenes take their size from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

using namespace tl;

namespace {

// Rotation goes through sines and cosines in floating point, so points are compared within a
// thousandth rather than exactly.
void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

// One row of the placement table: how the node is set up, a point in its own space, and where that
// point must land in the parent. In the row with scale (2, 3), the anchor is at (50, 25) and the
// point (100, 50) lies (50, 25) from it. Scaling makes that (100, 75), and adding the position
// (200, 300) gives (300, 375).
struct PlacementCase {
  const char* what;
  Vec2 anchor;
  bool ignoreAnchor;
  float rotation;
  Vec2 scale;
  Vec2 localPoint;
  Vec2 expectedInParent;
};

// A 100 x 50 node at (200, 300).
const PlacementCase kPlacements[] = {
    {"plain node: bottom-left corner at the position", {0, 0}, false, 0, {1, 1}, {0, 0}, {200, 300}},
    {"centred anchor sits on the position", {0.5f, 0.5f}, false, 0, {1, 1}, {50, 25}, {200, 300}},
    {"centred anchor: corner is half the size away", {0.5f, 0.5f}, false, 0, {1, 1}, {0, 0}, {150, 275}},
    {"ignored anchor puts the corner on the position", {0.5f, 0.5f}, true, 0, {1, 1}, {0, 0}, {200, 300}},
    {"scale grows away from the anchor", {0.5f, 0.5f}, false, 0, {2, 3}, {100, 50}, {300, 375}},
    {"rotation is clockwise: +x turns to -y", {0, 0}, false, 90, {1, 1}, {10, 0}, {200, 290}},
    {"rotation is clockwise: +y turns to +x", {0, 0}, false, 90, {1, 1}, {0, 10}, {210, 300}},
    {"rotation turns around the anchor", {0.5f, 0.5f}, false, 180, {1, 1}, {100, 50}, {150, 275}},
    {"ignored anchor still pivots on the anchor", {0.5f, 0.5f}, true, 180, {1, 1}, {0, 0}, {300, 350}},
    {"negative scale mirrors", {0, 0}, false, 0, {-1, 1}, {10, 5}, {190, 305}},
};

// The nodes and actions a test makes without a running scene are auto-released; the pool is drained after each
// test, as the director does once a frame.
class NodeTransform : public ::testing::Test {
 protected:
  // Nodes made by create stay alive until this point, so tests may use them without retaining
  // them, but must not keep them beyond the test.
  ~NodeTransform() override { AutoreleasePool::current().clear(); }
};

}  // namespace

TEST_F(NodeTransform, PlacesContentByAnchorScaleAndRotation) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.what);
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setPosition(200, 300);
    node->setAnchorPoint(c.anchor);
    // Ignoring the anchor changes where the node sits, not what it turns about. With the corner at
    // (200, 300) the pivot is at (250, 325), so a half turn carries the corner to (300, 350).
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setRotation(c.rotation);
    node->setScale(c.scale.x, c.scale.y);
    expectNear(node->getNodeToParentTransform().apply(c.localPoint), c.expectedInParent);
  }
}

TEST_F(NodeTransform, ConvertsBetweenNodeAndWorldThroughEveryAncestor) {
  Node* outer = Node::create();
  outer->setPosition(100, 100);
  outer->setScale(2.0f);
  Node* inner = Node::create();
  inner->setPosition(10, 20);
  inner->setRotation(90);
  outer->addChild(inner);

  // (5, 0) in inner → rotated to (0, -5) → +(10, 20) = (10, 15) in outer → ×2 + (100, 100) = (120, 130).
  expectNear(inner->convertToWorldSpace(Vec2(5, 0)), Vec2(120, 130));
  expectNear(inner->convertToNodeSpace(Vec2(120, 130)), Vec2(5, 0));

  // Going out to the world and back must return the same point, also for negative, fractional and
  // distant ones.
  for (const Vec2& p : {Vec2(0, 0), Vec2(-33, 7.5f), Vec2(1000, -20)}) {
    expectNear(inner->convertToNodeSpace(inner->convertToWorldSpace(p)), p);
  }
}

TEST_F(NodeTransform, AnchorRelativeConversionsMeasureFromTheAnchor) {
  Node* node = Node::create();
  node->setContentSize(Size(40, 20));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(100, 100);
  // The anchor sits on the node's position, so the anchor-relative origin maps to (100, 100), and
  // a world point 10 to the right reads as (10, 0).
  expectNear(node->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(100, 100));
  expectNear(node->convertToNodeSpaceAR(Vec2(110, 100)), Vec2(10, 0));
}

TEST_F(NodeTransform, BoundingBoxCoversTheRotatedContent) {
  Node* node = Node::create();
  node->setContentSize(Size(100, 50));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(0, 0);
  node->setRotation(90);
  const Rect box = node->getBoundingBox();
  // A quarter turn swaps the sides, 100 x 50 becoming 50 x 100, and the box stays centred because
  // the node turns about its middle.
  EXPECT_NEAR(box.size.width, 50, 1e-3f);
  EXPECT_NEAR(box.size.height, 100, 1e-3f);
  EXPECT_NEAR(box.getMidX(), 0, 1e-3f);
  EXPECT_NEAR(box.getMidY(), 0, 1e-3f);
}

TEST_F(NodeTransform, ZeroScaleDoesNotBreakConversion) {
  Node* node = Node::create();
  // A transform with zero scale has no inverse, so dividing by its determinant would give infinity
  // or NaN. No particular result is required, only a finite one.
  node->setScale(0.0f);
  const Vec2 p = node->convertToNodeSpace(Vec2(10, 10));
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(NodeTransform, LayersAndScenesFillTheVisibleSizeWithTheirCornerAtTheOrigin) {
  // Both sizes are set before the nodes are created, and the expected size is read back from the
  // director instead of being written out here.
  Director::getInstance().setFrameSize(540, 960);
  Director::getInstance().setDesignResolutionSize(960, 1706, ResolutionPolicy::FIXED_HEIGHT);
  const Size visible = Director::getInstance().getVisibleSize();
  // The casts give the three different pointer types one common type, which the braced list needs.
  for (Node* node : {static_cast<Node*>(Layer::create()), static_cast<Node*>(Scene::create()),
                     static_cast<Node*>(LayerColor::create(Color4B(1, 2, 3, 4)))}) {
    EXPECT_EQ(node->getContentSize(), visible);
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
  }
}

TEST(AffineTransform, InverseUndoesTheTransform) {
  // Uneven scale, a slanted angle and a shift don't commute, so an inverse that undid them in the
  // wrong order would miss the starting point.
  const AffineTransform t =
      AffineTransform::translation(5, -3) * AffineTransform::rotationClockwise(33) * AffineTransform::scaling(2, 0.5f);
  const AffineTransform back = t.inverse() * t;
  expectNear(back.apply(Vec2(7, 11)), Vec2(7, 11));
}
