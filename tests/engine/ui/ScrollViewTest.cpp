/*
 * Checks how a vertical scroll view turns touches and direct calls into a content offset. A
 * subclass counts calls to the overridable hooks and passes them on, while a listener behind the
 * view counts the touches that the view lets through. The offset runs from -2200, with the
 * content's top in view, to 0 at its bottom, so dragging upwards raises it. Frames are stepped
 * explicitly, because gliding, springing back and animated offsets advance only as frames pass.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ScrollView.h"
#include "tests/harness/HeadlessApp.h"

using namespace tl;

namespace {

// Records what reaches the overridable hooks and still drives the view through them.
class RecordingScrollView : public ScrollView {
 public:
  static RecordingScrollView* create(const Size& viewSize) {
    auto* view = new RecordingScrollView();
    return finishCreate(view, view->initWithViewSize(viewSize));
  }
  bool onTouchBegan(Touch* touch, Event* event) override {
    ++began;
    return ScrollView::onTouchBegan(touch, event);
  }
  void onTouchMoved(Touch* touch, Event* event) override {
    ++moved;
    ScrollView::onTouchMoved(touch, event);
    // Kept in a field of its own because isTouchMoved describes the touch in progress, and the
    // tests look after it has ended.
    if (isTouchMoved()) sawScroll = true;
  }
  void onTouchEnded(Touch* touch, Event* event) override {
    // Read before the base call, which finishes the touch and may change the state that
    // isTouchMoved reports.
    endedWithoutScroll = !isTouchMoved();
    ScrollView::onTouchEnded(touch, event);
  }
  // Scrolling by touch and the steps of a glide come through here as well as direct calls, so the
  // count shows how often the content was moved.
  void setContentOffset(const Vec2& offset, bool animated = false) override {
    ScrollView::setContentOffset(offset, animated);
    ++offsetChanges;
  }
  int began = 0, moved = 0, offsetChanges = 0;
  bool sawScroll = false, endedWithoutScroll = false;
};

// A 600 x 800 vertical view at (180, 400) over 600 x 3000 of red content, scrolled to its top.
class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.isOpen());
    scene = Scene::create();
    view = RecordingScrollView::create(Size(600, 800));
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setPosition(180, 400);
    view->setContentSize(Size(600, 3000));
    view->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 600, 3000));
    // The lowest offset is 800 - 3000 = -2200, which puts the content's top edge at the top of the
    // view.
    view->setContentOffset(view->minContainerOffset());
    scene->addChild(view);
    behind = EventListenerTouchOneByOne::create();
    // The counter is raised before the comparison, so the result is true and the listener claims
    // each touch that reaches it.
    behind->onTouchBegan = [this](Touch*, Event*) { return ++touchesBehind > 0; };
    // The tests rely on the view being asked before this listener, so that a touch the view claims
    // does not get here.
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(behind, 1);
    app.runScene(scene);
  }

  float offsetY() const { return view->getContentOffset().y; }

  // Drags upwards by `distance` in `moves` equal moves, one frame apart, then lifts (after `rest` still frames).
  void dragUp(const Vec2& from, float distance, int moves, int rest = 0) {
    app.touchBegan(from);
    // Each position is worked out from the start instead of being added up: 300 over 5 moves puts
    // the finger at 60, 120, 180, 240 and 300.
    for (int i = 1; i <= moves; ++i) {
      app.step(1);
      app.touchMoved(from + Vec2(0, distance * i / moves));
    }
    app.step(rest);
    app.touchEnded(from + Vec2(0, distance));
  }

  test::HeadlessApp app;
  Scene* scene = nullptr;
  RecordingScrollView* view = nullptr;
  EventListenerTouchOneByOne* behind = nullptr;
  int touchesBehind = 0;
};

}  // namespace

TEST_F(ScrollViewTest, OffsetsRunFromTheContentsTopToItsBottom) {
  EXPECT_EQ(view->minContainerOffset(), Vec2(0, -2200));
  EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
  EXPECT_EQ(view->getContentSize(), Size(600, 3000));
  EXPECT_EQ(view->getContainer()->getContentSize(), Size(600, 3000));
  EXPECT_EQ(view->getViewRect(), Rect(180, 400, 600, 800));
  // Clipped to the view.
  EXPECT_EQ(app.pixelAt(Vec2(480, 800)), Color4B(255, 0, 0, 255));
  EXPECT_EQ(app.pixelAt(Vec2(480, 1250)), Color4B(0, 0, 0, 255));
  // Content shorter than the view rests at the view's top.
  view->setContentSize(Size(600, 500));
  view->relocateContainer(false);
  // 800 - 500 = 300 lifts the short content until its top meets the top of the view.
  EXPECT_FLOAT_EQ(offsetY(), 300);
}

TEST_F(ScrollViewTest, ATouchOnlyScrollsOnceItHasTravelledTheMoveThreshold) {
  // 7/160 inch at 160 dpi is 7 pixels; a 960-pixel-high window shows 1706 points.
  const float threshold = view->getMoveThreshold();
  // 7 * 1706 / 960 is about 12.44 points.
  EXPECT_NEAR(threshold, 7.0f * 1706.0f / 960.0f, 0.01f);
  const Vec2 start(480, 700);
  app.touchBegan(start);
  app.touchMoved(start + Vec2(0, threshold - 1));
  app.touchMoved(start + Vec2(200, threshold - 1));  // sideways travel does not count in a vertical view
  EXPECT_FALSE(view->isTouchMoved());
  EXPECT_FLOAT_EQ(offsetY(), -2200);
  // Crossing the threshold only starts the scroll, and movement is measured from this point on:
  // the next 50 points take the offset from -2200 to -2150.
  app.touchMoved(start + Vec2(0, threshold + 1));
  EXPECT_TRUE(view->isTouchMoved());
  EXPECT_FLOAT_EQ(offsetY(), -2200);  // no jump by the threshold's length
  app.touchMoved(start + Vec2(0, threshold + 51));
  EXPECT_FLOAT_EQ(offsetY(), -2150);
  app.step(10);  // rest, so nothing is thrown
  app.touchEnded(start + Vec2(0, threshold + 51));
  app.step(30);
  EXPECT_FLOAT_EQ(offsetY(), -2150);
  EXPECT_TRUE(view->sawScroll);
  EXPECT_FALSE(view->endedWithoutScroll);

  app.tap(start);  // a tap is no scroll
  EXPECT_TRUE(view->endedWithoutScroll);
  // The drag and the tap began once each; the moves in between do not count.
  EXPECT_EQ(view->began, 2);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewPassAndTouchesInsideAreKept) {
  // The first point lies left of the view's edge at x 180, the second above its top at 400 + 800 =
  // 1200.
  app.tap(Vec2(100, 700));
  app.tap(Vec2(480, 1300));
  EXPECT_EQ(touchesBehind, 2);
  app.tap(Vec2(480, 700));
  EXPECT_EQ(touchesBehind, 2);
  // A hidden view claims nothing, even inside its own rectangle, so the same point now reaches the
  // listener behind.
  view->setVisible(false);
  app.tap(Vec2(480, 700));
  EXPECT_EQ(touchesBehind, 3);
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowsDownAndStopsTheSameWayEveryTime) {
  // 300 points in five frames with no rest before the lift leave the content moving. Both runs
  // start from the same offset, and ending at the same place requires the glide to depend on the
  // stepped frames and not on real time.
  auto flick = [&] {
    view->setContentOffset(view->minContainerOffset());
    dragUp(Vec2(480, 500), 300, 5);
    const float atRelease = offsetY();
    EXPECT_TRUE(view->isScrolling());
    app.step(5);
    const float early = offsetY();
    EXPECT_GT(early, atRelease);
    EXPECT_TRUE(app.runUntil(600, [&] { return !view->isScrolling(); }));
    EXPECT_GT(offsetY(), early);
    return offsetY();
  };
  const float first = flick();
  const int changes = view->offsetChanges;
  EXPECT_FLOAT_EQ(flick(), first);
  // Resetting the offset and making five moves explain about six changes, so more than ten must
  // include steps of the glide.
  EXPECT_GT(view->offsetChanges, changes + 10);  // the subclass saw every step
}

TEST_F(ScrollViewTest, ContentPulledPastAnEndFollowsReluctantlyAndSpringsBack) {
  // Dragging down at the top pulls the content past its end.
  app.touchBegan(Vec2(480, 1000));
  // These 20 points take the touch over the threshold of about 12.44, so the pull is measured from
  // y 980 on.
  app.touchMoved(Vec2(480, 980));
  app.touchMoved(Vec2(480, 880));
  EXPECT_NEAR(offsetY(), -2200 - 50, 0.01f);  // half the finger's 100 points
  app.touchMoved(Vec2(480, 100));
  // Half of the 880 points from 980 down to 100 would be 440, but the limit is 0.2 * 800 = 160, so
  // the offset goes no lower than -2360.
  EXPECT_GE(offsetY(), -2200 - 0.2f * 800 - 0.01f);  // never more than a fifth of the view
  app.step(10);
  app.touchEnded(Vec2(480, 100));
  EXPECT_TRUE(app.runUntil(120, [&] { return !view->isScrolling(); }));
  EXPECT_FLOAT_EQ(offsetY(), -2200);
}

TEST_F(ScrollViewTest, AViewWithoutBounceStopsAtItsEnds) {
  view->setBounceable(false);
  app.touchBegan(Vec2(480, 1000));
  app.touchMoved(Vec2(480, 980));
  // The content already rests at its top end, so without bounce a downward drag cannot move it.
  app.touchMoved(Vec2(480, 700));
  EXPECT_FLOAT_EQ(offsetY(), -2200);
  app.touchEnded(Vec2(480, 700));
  // An offset set in code is held to the range too: 500 lies above the maximum of 0.
  view->setContentOffset(Vec2(0, 500));
  EXPECT_FLOAT_EQ(offsetY(), 0);
}

TEST_F(ScrollViewTest, DisablingTouchEndsAScrollAndIgnoresLaterTouches) {
  app.touchBegan(Vec2(480, 500));
  app.touchMoved(Vec2(480, 540));
  app.touchMoved(Vec2(480, 600));
  const float held = offsetY();
  // Switching touch off in the middle of a drag lets go of the finger: the later move and lift
  // leave the offset alone, and no glide follows during the 30 frames.
  view->setTouchEnabled(false);
  EXPECT_FALSE(view->isDragging());
  app.touchMoved(Vec2(480, 800));
  app.touchEnded(Vec2(480, 800));
  app.step(30);
  EXPECT_FLOAT_EQ(offsetY(), held);
  // While touch is off the hook is not called at all, so the count stands still until touch is
  // switched on again.
  const int began = view->began;
  app.tap(Vec2(480, 500));
  EXPECT_EQ(view->began, began);
  view->setTouchEnabled(true);
  app.tap(Vec2(480, 500));
  EXPECT_EQ(view->began, began + 1);
}

TEST_F(ScrollViewTest, AnAnimatedOffsetArrivesAfterItsDuration) {
  view->setContentOffset(Vec2(0, -1000), true);
  EXPECT_FLOAT_EQ(offsetY(), -2200);
  // The cast rounds down, so two more frames make sure that the end of the animation has been
  // passed.
  app.step(static_cast<int>(ScrollView::ANIMATION_DURATION * 60) + 2);
  EXPECT_FLOAT_EQ(offsetY(), -1000);
  view->setContentOffsetInDuration(Vec2(0, -2000), 1.0f);
  app.step(20);
  view->setContentOffset(Vec2(0, -500));  // a direct change stops the animation
  // 60 more frames would have completed the one-second animation to -2000, so an offset of -500
  // shows that it was really stopped.
  app.step(60);
  EXPECT_FLOAT_EQ(offsetY(), -500);
}
