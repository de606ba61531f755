/*
 * Drives a whole app through the headless harness: a button is moved by an action, hit with
 * injected touches and read back both as a pixel and as a saved image. The button listens for
 * touches only between entering and leaving the stage, and counts a tap in an action it starts, so
 * the tests step a frame before they read the count. The second test pins down the frame budget of
 * runUntil, which the first one relies on to wait for its move.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/harness/HeadlessApp.h"

using namespace tl;

namespace {

// A square button that counts taps landing inside it.
class TapTarget : public LayerColor {
 public:
  static TapTarget* create() {
    auto* target = new TapTarget();
    return finishCreate(target, target->initWithColor(Color4B(0, 200, 0, 255), 100, 100));
  }
  void onEnter() override {
    LayerColor::onEnter();
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The touch is brought into the node's own space first, so a rectangle at the origin fits
    // wherever the button has moved. Returning true claims the touch, and only a claimed touch
    // reaches onTouchEnded.
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
      const Vec2 p = convertTouchToNodeSpace(touch);
      return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
    };
    listener_->onTouchEnded = [this](Touch*, Event*) {
      // Handled after the touch, as game code does.
      runAction(CallFunc::create([this] { ++taps; }));
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
  }
  void onExit() override {
    // The callbacks capture this, so the listener leaves the dispatcher together with the node.
    Director::getInstance().getEventDispatcher().removeEventListener(listener_);
    LayerColor::onExit();
  }
  int taps = 0;

 private:
  EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace

TEST(HeadlessHarness, MovesANodeByAnActionAndTapsItThroughInjectedTouches) {
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  TapTarget* target = TapTarget::create();
  target->setTag(5003);
  target->setPosition(0, 0);
  Node* holder = Node::create();
  holder->addChild(target);
  scene->addChild(holder);
  app.runScene(scene);

  ASSERT_EQ(app.findByTag(5003), target);
  EXPECT_EQ(app.findByTag(12345), nullptr);

  target->runAction(EaseExponentialOut::create(MoveTo::create(0.5f, Vec2(400, 800))));
  ASSERT_TRUE(app.runUntil(60, [&] { return target->getNumberOfRunningActions() == 0; }));
  EXPECT_EQ(target->getPosition(), Vec2(400, 800));

  app.tap(Vec2(50, 50));  // where it used to be
  EXPECT_EQ(target->taps, 0);
  // The square now spans (400, 800) to (500, 900), so this point is its centre.
  app.tap(Vec2(450, 850));
  app.step(1);
  EXPECT_EQ(target->taps, 1);
  app.drag(Vec2(410, 810), Vec2(900, 1600));  // a touch taken inside ends wherever the finger lifts
  app.step(1);
  EXPECT_EQ(target->taps, 2);

  EXPECT_EQ(app.pixelAt(Vec2(450, 850)), Color4B(0, 200, 0, 255));
  const auto path = std::filesystem::temp_directory_path() / "tl-harness-shot.png";
  ASSERT_TRUE(app.saveScreenshot(path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);
}

TEST(HeadlessHarness, RunUntilGivesUpAfterItsFrameBudget) {
  test::HeadlessApp app;
  app.runScene(Scene::create());
  const int before = app.framesRun();
  // The condition can't come true, so the run has to end by its budget: it reports false after
  // exactly five frames.
  EXPECT_FALSE(app.runUntil(5, [] { return false; }));
  EXPECT_EQ(app.framesRun() - before, 5);
}
