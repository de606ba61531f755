/*
 * Exercises the director: visible size, scene changes, pausing and stopping, the order of work
 * within a frame, and drawing on request. Scenes that log their entry and exit reveal the order of
 * a swap, counters and moving nodes reveal whether time runs, and pixels reveal which scene is
 * shown. The tests work on the one shared director. Apart from the size test, which sets its frame
 * sizes directly, they run it through a harness that advances it by counted steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/platform/MainThreadQueue.h"
#include "tests/harness/HeadlessApp.h"

using namespace tl;

namespace {

// A scene that logs when it enters and exits.
class NamedScene : public Scene {
 public:
  // The name and the log are set before init, so they are in place before any hook can run. The
  // scene does not own the log, which must live until the scene's last exit.
  static NamedScene* create(const std::string& name, std::vector<std::string>* log) {
    auto* scene = new NamedScene();
    scene->name_ = name;
    scene->log_ = log;
    return finishCreate(scene, scene->init());
  }
  // Logs once the base class has entered, and in onExit before the base class leaves, so both
  // entries are written while the scene is fully entered.
  void onEnter() override {
    Scene::onEnter();
    log_->push_back("enter " + name_);
  }
  void onExit() override {
    log_->push_back("exit " + name_);
    Scene::onExit();
  }

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

// Window size in pixels and the visible width it should give in design points.
struct VisibleCase {
  float frameW, frameH;
  float visibleW;
};

}  // namespace

TEST(Director, FixedHeightKeepsTheDesignHeightAndFollowsTheAspectRatio) {
  Director& director = Director::getInstance();
  director.setDesignResolutionSize(960, 1706, ResolutionPolicy::FIXED_HEIGHT);
  // The visible width is frameW * 1706 / frameH: 540 * 1706 / 960 = 959.625 and 1536 * 1706 / 2048
  // = 1279.5. The design width of 960 plays no part in it.
  const VisibleCase cases[] = {
      {540, 960, 959.625f},      // 9:16 phone
      {1080, 2340, 787.38461f},  // tall phone
      {1536, 2048, 1279.5f},     // 3:4 tablet
      {1706, 1706, 1706.0f},     // square window
  };
  for (const VisibleCase& c : cases) {
    director.setFrameSize(c.frameW, c.frameH);
    EXPECT_FLOAT_EQ(director.getVisibleSize().height, 1706.0f);
    EXPECT_NEAR(director.getVisibleSize().width, c.visibleW, 1e-2f) << c.frameW << " x " << c.frameH;
    EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
    // Pixel ↔ design round trip, with the y flip in between.
    EXPECT_EQ(director.convertToGL(Vec2(0, c.frameH)), Vec2(0, 0));
    // The top right corner of the window: pixel y grows downwards and design y upwards, so pixel
    // row 0 is the full height of 1706.
    const Vec2 top = director.convertToGL(Vec2(c.frameW, 0));
    EXPECT_NEAR(top.x, c.visibleW, 1e-2f);
    EXPECT_NEAR(top.y, 1706.0f, 1e-2f);
  }
  director.setFrameSize(0, 0);  // a minimised window changes nothing
  EXPECT_FLOAT_EQ(director.getVisibleSize().height, 1706.0f);
}

TEST(Director, ReplaceSceneSwapsAtTheNextFrame) {
  std::vector<std::string> log;  // outlives the app, whose teardown still runs exit hooks
  test::HeadlessApp app;
  app.runScene(NamedScene::create("a", &log));
  Scene* b = NamedScene::create("b", &log);
  // Only requests the change. The running scene stays entered until the next frame, so code after
  // this call still works with the old scene.
  Director::getInstance().replaceScene(b);
  EXPECT_EQ(log, (std::vector<std::string>{"enter a"}));
  app.step(1);
  // In a plain replacement the old scene leaves before the new one enters.
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
  EXPECT_EQ(app.runningScene(), b);
}

TEST(Director, AFadeTransitionShowsTheNewSceneAfterItsDurationAndHoldsInputMeanwhile) {
  std::vector<std::string> log;  // outlives the app, whose teardown still runs exit hooks
  test::HeadlessApp app;
  Scene* a = NamedScene::create("a", &log);
  // One scene is pure red and the other pure blue, so a single pixel tells which of them is
  // showing.
  a->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
  app.runScene(a);
  Scene* b = NamedScene::create("b", &log);
  b->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
  Director::getInstance().replaceScene(TransitionFade::create(1.0f, b));
  // The fade begins with this frame. Both scenes are entered from now on, and `a` logs its exit
  // only when the fade is over.
  app.step(1);
  EXPECT_TRUE(Director::getInstance().isInTransition());
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));  // the new scene enters at the start

  int touches = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  // Counts the touch and takes it in one expression, as the count is above zero after the
  // increment.
  listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
  // A negative fixed priority comes before the listeners of nodes, so no node can keep the tap
  // from this one.
  Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
  app.tap(Vec2(10, 10));
  EXPECT_EQ(touches, 0);

  const Vec2 middle(480, 853);
  app.step(10);
  EXPECT_GT(app.pixelAt(middle).r, 100);  // still the old scene, darkening
  app.step(28);                           // just before half-time: almost black
  EXPECT_LT(app.pixelAt(middle).r, 40);

  // Ends the test if `b` does not take over within 40 frames, because the checks below only make
  // sense with `b` running.
  ASSERT_TRUE(app.runUntil(40, [&] { return app.runningScene() == b; }));
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b", "exit a"}));
  EXPECT_FALSE(Director::getInstance().isInTransition());
  const Color4B shown = app.pixelAt(middle);
  // Full blue without any red: neither the old scene nor the fade's darkening is left over.
  EXPECT_EQ(shown.b, 255);
  EXPECT_EQ(shown.r, 0);
  app.tap(Vec2(10, 10));
  // One and not two: the tap made during the fade was dropped, not kept for later.
  EXPECT_EQ(touches, 1);
}

TEST(Director, PauseStopsTimeButNotInput) {
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  Node* node = Node::create();
  scene->addChild(node);
  app.runScene(scene);
  node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "tick");
  Director::getInstance().pause();
  app.step(30);
  EXPECT_EQ(node->getPositionX(), 0.0f);
  EXPECT_EQ(ticks, 0);

  int touches = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    ++touches;
    // Resuming from inside the handler shows that touches still arrive while time stands still.
    Director::getInstance().resume();
    return true;
  };
  Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
  app.tap(Vec2(1, 1));
  EXPECT_EQ(touches, 1);
  // One running frame already falls within the tap, after its handler resumed the director. 1 + 29
  // makes 30 ticks and half of the 60-point move.
  app.step(29);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
  EXPECT_EQ(ticks, 30);
}

TEST(Director, EachFrameDrainsTheMainThreadQueueBeforeTheSchedulerAndThenTheAutoreleasePool) {
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  app.runScene(scene);
  std::vector<std::string> order;
  // Registered before the queue entry, so the order seen below comes from the frame itself and not
  // from who was added first.
  scene->scheduleOnce([&](float) { order.push_back("scheduler"); }, 0.0f, "once");
  MainThreadQueue::getInstance().post([&] { order.push_back("queue"); });
  Node* loose = Node::create();
  loose->retain();
  // One reference belongs to the autorelease pool and one to the retain above. The frame drains
  // the pool and leaves the second, which the test has to release itself.
  EXPECT_EQ(loose->getReferenceCount(), 2u);
  app.step(1);
  EXPECT_EQ(order, (std::vector<std::string>{"queue", "scheduler"}));
  EXPECT_EQ(loose->getReferenceCount(), 1u);
  loose->release();
}

TEST(Director, StoppedAnimationRunsNothingUntilStarted) {
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  app.runScene(scene);
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, "tick");
  Director::getInstance().stopAnimation();
  app.step(10);
  EXPECT_EQ(ticks, 0);
  Director::getInstance().startAnimation();
  app.step(10);
  // Only the ten frames after the start count; those passed while stopped are not made up for.
  EXPECT_EQ(ticks, 10);
}

TEST(Director, WithDrawingOffFramesRunTimeAndSceneChangesButDrawOnlyOnRequest) {
  // A node that counts how often it is drawn.
  class DrawCounter : public Node {
   public:
    static DrawCounter* create() {
      auto* node = new DrawCounter();
      return finishCreate(node, node->init());
    }
    // Draws nothing and only counts, so `draws` tells how often the engine asked for this node.
    void draw(Renderer&, const AffineTransform&, std::uint8_t, const Color3B&) override { ++draws; }
    int draws = 0;
  };
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  DrawCounter* counter = DrawCounter::create();
  scene->addChild(counter);
  app.runScene(scene);
  counter->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
  Director::getInstance().setDrawingEnabled(false);
  // Running the scene may already have drawn the node, so the check compares with this value and
  // not with zero.
  const int drawsBefore = counter->draws;
  app.step(30);
  EXPECT_EQ(counter->draws, drawsBefore);
  EXPECT_NEAR(counter->getPositionX(), 30.0f, 1e-3f);

  std::vector<std::string> log;
  // This log is declared after the app and is therefore destroyed before it. The scene has to
  // leave while the log still exists, which running `last` further down brings about.
  app.runScene(NamedScene::create("next", &log));
  EXPECT_EQ(log, (std::vector<std::string>{"enter next"}));

  Scene* last = Scene::create();
  DrawCounter* shown = DrawCounter::create();
  last->addChild(shown);
  app.runScene(last);
  app.capture();
  EXPECT_EQ(shown->draws, 1) << "a screenshot draws even with drawing off";
  // Besides its other work, purge switches drawing back on, so the setting does not carry over.
  Director::getInstance().purge();
  EXPECT_TRUE(Director::getInstance().isDrawingEnabled());
}
