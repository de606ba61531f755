/*
 * Checks which listeners hear a touch or a key, and in what order. Tests attach listeners to nodes
 * or to fixed priorities, send input through the harness and mostly compare the complete call log,
 * so a surplus call fails too. Negative priorities come first, then the nodes from front to back,
 * then the positive ones. The answer a listener gives to began decides whether it hears the rest
 * of that touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/harness/HeadlessApp.h"

using namespace tl;

namespace {

using Calls = std::vector<std::string>;

struct TouchFixture : ::testing::Test {
  Calls calls;  // outlives the app, whose teardown cancels touches in progress
  test::HeadlessApp app;
  Scene* scene = nullptr;
  EventDispatcher& input = Director::getInstance().getEventDispatcher();

  void SetUp() override {
    scene = Scene::create();
    app.runScene(scene);
  }

  // A listener that logs every phase as "name:phase" and answers `takes` from began.
  EventListenerTouchOneByOne* listener(const std::string& name, bool takes, bool swallows) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallows);
    // The name and the answer are captured by value, because the parameters are gone by the time a
    // touch arrives. The fixture outlives the app, so `this` stays valid during teardown as well.
    l->onTouchBegan = [this, name, takes](Touch*, Event*) {
      calls.push_back(name + ":began");
      return takes;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + ":cancelled"); };
    return l;
  }

  // Without a parent the node goes directly under the scene. The parent keeps it alive; the caller
  // gets a plain pointer.
  Node* child(int z, Node* parent = nullptr) {
    Node* node = Node::create();
    (parent ? parent : scene)->addChild(node, z);
    return node;
  }
};

}  // namespace

TEST_F(TouchFixture, SceneGraphListenersHearTouchesFrontMostFirst) {
  Node* back = child(0);
  Node* front = child(5);
  Node* frontChild = child(-1, front);  // drawn before `front` itself, so behind it
  // Added in a different order from the one expected, so the log can only follow the drawing
  // order. All three decline the touch, which lets it travel on to the last one.
  input.addEventListenerWithSceneGraphPriority(listener("back", false, false), back);
  input.addEventListenerWithSceneGraphPriority(listener("frontChild", false, false), frontChild);
  input.addEventListenerWithSceneGraphPriority(listener("front", false, false), front);
  app.touchBegan(Vec2(10, 10));
  EXPECT_EQ(calls, (Calls{"front:began", "frontChild:began", "back:began"}));
}

TEST_F(TouchFixture, FixedPrioritiesWrapTheSceneGraph) {
  Node* node = child(0);
  // The highest number is added first and the lowest third: -5, -1, the node, 10 has to come from
  // sorting.
  input.addEventListenerWithFixedPriority(listener("after", false, false), 10);
  input.addEventListenerWithSceneGraphPriority(listener("graph", false, false), node);
  input.addEventListenerWithFixedPriority(listener("first", false, false), -5);
  input.addEventListenerWithFixedPriority(listener("second", false, false), -1);
  app.touchBegan(Vec2(10, 10));
  EXPECT_EQ(calls, (Calls{"first:began", "second:began", "graph:began", "after:began"}));
}

TEST_F(TouchFixture, ASwallowingListenerThatTakesTheTouchHidesItFromTheRest) {
  Node* back = child(0);
  Node* middle = child(1);
  Node* front = child(2);
  input.addEventListenerWithSceneGraphPriority(listener("back", true, false), back);
  // Takes the touch and swallows it, so `back` hears nothing although it would have taken it as
  // well. `front` is asked first, but a listener that declines does not swallow, whatever its
  // setting.
  input.addEventListenerWithSceneGraphPriority(listener("middle", true, true), middle);
  input.addEventListenerWithSceneGraphPriority(listener("front", false, true), front);  // declines: no swallow
  app.touchBegan(Vec2(1, 1));
  app.touchMoved(Vec2(2, 2));
  app.touchEnded(Vec2(3, 3));
  EXPECT_EQ(calls, (Calls{"front:began", "middle:began", "middle:moved", "middle:ended"}));
}

TEST_F(TouchFixture, OnlyListenersThatTookTheTouchHearTheRestOfIt) {
  Node* a = child(0);
  Node* b = child(1);
  input.addEventListenerWithSceneGraphPriority(listener("taker", true, false), a);
  input.addEventListenerWithSceneGraphPriority(listener("decliner", false, false), b);
  app.touchBegan(Vec2(1, 1));
  app.touchMoved(Vec2(2, 2));
  // A cancel closes the touch just as an end does, and reaches only the listener that took it.
  app.touchCancelled(Vec2(2, 2));
  app.touchMoved(Vec2(3, 3));  // after the end: nobody
  EXPECT_EQ(calls, (Calls{"decliner:began", "taker:began", "taker:moved", "taker:cancelled"}));
}

TEST_F(TouchFixture, ListenersOfNodesOutsideTheRunningSceneOrPausedHearNothing) {
  Node* offstage = Node::create();
  // This node has no parent to keep it alive, so the test holds a reference until its end.
  offstage->retain();
  input.addEventListenerWithSceneGraphPriority(listener("offstage", true, false), offstage);
  Node* removed = child(0);
  input.addEventListenerWithSceneGraphPriority(listener("removed", true, false), removed);
  removed->removeFromParent();
  Node* paused = child(0);
  input.addEventListenerWithSceneGraphPriority(listener("paused", true, false), paused);
  // A paused node is still in the running scene, but its listeners fall silent.
  paused->pause();
  auto* disabled = listener("disabled", true, false);
  disabled->setEnabled(false);
  // Has no node whose state could silence it; only its own enabled flag does.
  input.addEventListenerWithFixedPriority(disabled, -1);
  app.tap(Vec2(1, 1));
  // Each of the four listeners would have taken the tap, so an empty log means that none was even
  // asked.
  EXPECT_TRUE(calls.empty());
  offstage->release();
}

TEST_F(TouchFixture, AListenerRemovedDuringDispatchIsNotCalledAgain) {
  Node* front = child(1);
  Node* back = child(0);
  // Both listeners are created before either is registered, because the front one's handler needs
  // the pointer to the back one.
  auto* backListener = listener("back", true, false);
  auto* frontListener = listener("front", true, false);
  // Replaces only the began handler; the others still log, which is where "front:ended" comes
  // from.
  frontListener->onTouchBegan = [&](Touch*, Event*) {
    calls.push_back("front:began");
    // Runs in the middle of the dispatch, with `back` next in line. The removal has to count at
    // once and not only from the next touch.
    input.removeEventListener(backListener);
    return true;
  };
  input.addEventListenerWithSceneGraphPriority(frontListener, front);
  input.addEventListenerWithSceneGraphPriority(backListener, back);
  app.touchBegan(Vec2(1, 1));
  app.touchEnded(Vec2(1, 1));
  EXPECT_EQ(calls, (Calls{"front:began", "front:ended"}));
}

TEST_F(TouchFixture, DestroyingANodeRemovesItsListeners) {
  Node* node = child(0);
  input.addEventListenerWithSceneGraphPriority(listener("gone", true, false), node);
  // Taken after the listener was added, so its disappearance shows as exactly one less, whatever
  // other listeners exist.
  const std::size_t before = input.getListenerCount();
  node->removeFromParent();
  app.step(1);  // the node is gone once nothing holds it
  EXPECT_EQ(input.getListenerCount(), before - 1);
}

TEST_F(TouchFixture, TouchesCarryDesignCoordinatesAndTheListenersNode) {
  Node* node = child(0);
  node->setPosition(100, 200);
  Vec2 local;
  Node* target = nullptr;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch* touch, Event* event) {
    // Read while the handler runs: the event names the node whose listener is being called, so a
    // handler can serve a node without capturing it.
    target = event->getCurrentTarget();
    local = target->convertTouchToNodeSpace(touch);
    return false;
  };
  input.addEventListenerWithSceneGraphPriority(l, node);
  app.touchBegan(Vec2(130, 250));
  EXPECT_EQ(target, node);
  // The touch at (130, 250) minus the node's position (100, 200) gives (30, 50).
  EXPECT_EQ(local, Vec2(30, 50));
}

TEST_F(TouchFixture, TheBackKeyReachesEveryKeyboardListenerAsCodeSix) {
  std::vector<int> released;
  Node* node = child(0);
  auto* graph = EventListenerKeyboard::create();
  graph->onKeyReleased = [&](int code) { released.push_back(code); };
  input.addEventListenerWithSceneGraphPriority(graph, node);
  auto* fixed = EventListenerKeyboard::create();
  // Multiplied by ten so that the log tells the two listeners apart: 6 comes from the node's
  // listener and 60 from this one.
  fixed->onKeyReleased = [&](int code) { released.push_back(code * 10); };
  input.addEventListenerWithFixedPriority(fixed, 1);
  app.pressBack();
  // Both hear the same key, the node's listener before the one with positive priority.
  EXPECT_EQ(released, (std::vector<int>{6, 60}));
  EXPECT_EQ(KEY_BACK, 6);
}
