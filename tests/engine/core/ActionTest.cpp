/*
 * Checks the easing curves against worked-out values, then the timing and effect of actions on
 * nodes. The easing tests need no scene: they call a curve directly, or drive an action by hand
 * with startWithTarget and update. The other tests share a fixture that puts a node into a running
 * scene and advances it in counted steps. A step stands for a sixtieth of a second, so the
 * expected frame counts are durations times 60.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "tests/harness/HeadlessApp.h"

using namespace tl;

namespace {

// One row of the curve table: `curve(t)` must land within 1e-5 of `expected`. `curve` is a plain
// function pointer, so a curve with a second parameter needs a wrapper such as elastic03.
struct EaseCase {
  const char* name;
  float (*curve)(float);
  float t;
  float expected;
};

// Fixes the period at 0.3 so that the two-argument curve fits the one-argument pointer in
// EaseCase.
float elastic03(float t) { return easing::elasticOut(t, 0.3f); }

// Some rows mirror others. Bounce in at 0.5 is 1 minus bounce out at 0.5: 1 - 0.765625 = 0.234375.
// Exponential in-out at 0.75 is 1 minus its value at 0.25: 1 - 0.015625 = 0.984375.
const EaseCase kEaseCases[] = {
    {"exponential in", easing::exponentialIn, 0.0f, 0.0f},
    {"exponential in", easing::exponentialIn, 0.5f, 0.03125f},  // 2^-5
    {"exponential in", easing::exponentialIn, 1.0f, 1.0f},
    {"exponential out", easing::exponentialOut, 0.0f, 0.0f},
    {"exponential out", easing::exponentialOut, 0.5f, 0.96875f},  // 1 - 2^-5
    {"exponential out", easing::exponentialOut, 1.0f, 1.0f},
    {"exponential in-out", easing::exponentialInOut, 0.25f, 0.015625f},  // 2^-5 / 2
    {"exponential in-out", easing::exponentialInOut, 0.5f, 0.5f},
    {"exponential in-out", easing::exponentialInOut, 0.75f, 0.984375f},
    {"bounce out", easing::bounceOut, 0.0f, 0.0f},
    {"bounce out", easing::bounceOut, 0.5f, 0.765625f},
    {"bounce out", easing::bounceOut, 0.8f, 0.94f},
    {"bounce out", easing::bounceOut, 1.0f, 1.0f},
    {"bounce in", easing::bounceIn, 0.5f, 0.234375f},
    {"elastic out (0.3)", elastic03, 0.0f, 0.0f},
    {"elastic out (0.3)", elastic03, 0.075f, 1.0f},       // the curve first reaches 1 a quarter period in
    {"elastic out (0.3)", elastic03, 0.15f, 1.3535534f},  // first overshoot: 1 + 2^-1.5
    {"elastic out (0.3)", elastic03, 1.0f, 1.0f},
    {"sine in-out", easing::sineInOut, 0.5f, 0.5f},
};

// A scene with one node, running under the harness.
struct ActionFixture : ::testing::Test {
  test::HeadlessApp app;
  // Held by the scene, not by the fixture. After a test removes it from the scene and steps on,
  // this pointer must not be used.
  Node* node = nullptr;
  void SetUp() override {
    Scene* scene = Scene::create();
    node = Node::create();
    scene->addChild(node);
    app.runScene(scene);
  }
  // Frames until `node` has no running action (at most `limit`).
  int framesUntilIdle(int limit = 1000) {
    // Counts only the frames still to go: after step(15) of a 30-frame action the result is 15. An
    // action that does not end gives `limit` instead of hanging the test.
    int frames = 0;
    while (node->getNumberOfRunningActions() > 0 && frames < limit) {
      app.step(1);
      ++frames;
    }
    return frames;
  }
};

}  // namespace

// The nodes and actions a test makes without a running scene are auto-released; the pool is drained after each
// test, as the director does once a frame.
class Easing : public ::testing::Test {
 protected:
  ~Easing() override { AutoreleasePool::current().clear(); }
};

TEST_F(Easing, CurvesHitKnownValues) {
  for (const EaseCase& c : kEaseCases) {
    // All rows share one assertion, so the trace tells which curve and which t failed.
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
    EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f);
  }
}

TEST_F(Easing, EasedActionsPassTheCurveToTheirInnerAction) {
  Node* node = Node::create();
  auto* move = EaseExponentialOut::create(MoveTo::create(1.0f, Vec2(100, 0)));
  move->startWithTarget(node);
  move->update(0.5f);
  // Halfway in time the curve gives 0.96875, so the move from 0 to 100 stands at 96.875.
  EXPECT_NEAR(node->getPositionX(), 96.875f, 1e-3f);
  auto* scale = EaseElasticOut::create(ScaleTo::create(1.0f, 2.0f), 0.3f);
  scale->startWithTarget(node);
  scale->update(0.15f);
  // The scale goes from 1 to 2, a change of 1, so the curve's value is added unchanged. The result
  // lies beyond the target of 2: the eased value must reach the inner action without being clamped
  // to 1.
  EXPECT_NEAR(node->getScale(), 1.0f + 1.3535534f, 1e-4f);
}

TEST_F(ActionFixture, AnIntervalActionLastsItsDurationInFrames) {
  node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
  // Half of the 60 frames, so x is half of 60 and 30 frames remain.
  app.step(30);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
  EXPECT_EQ(framesUntilIdle(), 30);
  EXPECT_EQ(node->getPosition(), Vec2(60, 0));
}

TEST_F(ActionFixture, ASequenceLastsTheSumOfItsPartsAndRunsEachPartInTurn) {
  int calls = 0;
  // Starts at a value the move cannot produce, so a callback that never ran is not mistaken for
  // one that ran at x = 0.
  float xAtCall = -1;
  node->runAction(Sequence::create({MoveBy::create(0.5f, Vec2(30, 0)), CallFunc::create([&] {
                                      ++calls;
                                      xAtCall = node->getPositionX();
                                    }),
                                    DelayTime::create(0.25f), MoveBy::create(0.25f, Vec2(0, 15))}));
  // 0.5 + 0.25 + 0.25 seconds make 60 frames; the callback between them adds no frame of its own.
  EXPECT_EQ(framesUntilIdle(), 60);
  EXPECT_EQ(calls, 1);
  // The move before the callback has to be complete by then, all 30 points of it.
  EXPECT_NEAR(xAtCall, 30.0f, 1e-3f);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
  EXPECT_NEAR(node->getPositionY(), 15.0f, 1e-3f);
}

TEST_F(ActionFixture, InstantActionsRunOnTheNextStepNotWhenRun) {
  int calls = 0;
  node->runAction(CallFunc::create([&] { ++calls; }));
  // runAction only registers the action. Code that follows it in the same frame still sees the
  // state from before.
  EXPECT_EQ(calls, 0);
  app.step(1);
  EXPECT_EQ(calls, 1);
  // The action is finished after its one call, so further frames must not repeat it.
  app.step(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionFixture, ToActionsStartFromWhereTheNodeIsWhenTheyRun) {
  node->setPosition(100, 0);
  node->setRotation(350);
  node->setOpacity(200);
  node->runAction(Spawn::create({MoveTo::create(0.5f, Vec2(0, 0)), RotateTo::create(0.5f, 10),
                                 FadeTo::create(0.5f, 100), TintTo::create(0.5f, Color3B(0, 0, 0))}));
  // Half of the 30 frames: x goes from 100 to 50 and the opacity from 200 to 150.
  app.step(15);
  EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
  // From 350 to 10 is a turn of +20, so halfway stands at 360, which fmod folds to 0. The long way
  // round would stand at 180 here.
  EXPECT_NEAR(std::fmod(node->getRotation() + 360.0f, 360.0f), 0.0f, 1e-3f);  // the short way through 360
  EXPECT_EQ(node->getOpacity(), 150);
  // Each channel falls from 255 to 0, and 127.5 rounds to 128.
  EXPECT_EQ(node->getColor(), Color3B(128, 128, 128));
  EXPECT_EQ(framesUntilIdle(), 15);
  EXPECT_EQ(node->getColor(), Color3B::BLACK);
}

TEST_F(ActionFixture, AJumpReturnsToTheGroundAtTheEndOfEachHop) {
  // Two hops in one second take 30 frames each, so each peak of 40 lies 15 frames into its hop.
  node->runAction(JumpBy::create(1.0f, Vec2(0, 0), 40.0f, 2));
  app.step(15);  // halfway through the first hop
  EXPECT_NEAR(node->getPositionY(), 40.0f, 1e-2f);
  app.step(15);
  EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-2f);
  framesUntilIdle();
  EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-4f);
}

TEST_F(ActionFixture, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
  // Six steps of a sixtieth need not add up to exactly 0.1 in floating point. If a round dropped
  // or lost that small difference, the rounds would drift away from six frames each and x would
  // miss 10.
  node->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.1f, Vec2(1, 0))})));
  app.step(60);  // ten rounds of six frames
  EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  node->stopAllActions();
  // Stopping leaves the node where it was: no rewind and no further movement.
  app.step(10);
  EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
}

TEST_F(ActionFixture, RepeatRunsItsActionTheGivenNumberOfTimes) {
  int calls = 0;
  node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
  // Three rounds of 0.1 seconds are 18 frames; the callback closing each round takes no extra one.
  EXPECT_EQ(framesUntilIdle(), 18);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionFixture, ActionsAreFoundAndStoppedByTag) {
  // runAction returns the action it was given, which allows the tag to be set afterwards.
  Action* move = node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
  move->setTag(36);
  node->runAction(RotateBy::create(1.0f, 90));
  EXPECT_EQ(node->getActionByTag(36), move);
  node->stopActionByTag(36);
  EXPECT_EQ(node->getActionByTag(36), nullptr);
  app.step(60);
  // Exactly zero, because the move was stopped before its first frame. The rotation has no such
  // tag and runs its full 60 frames.
  EXPECT_EQ(node->getPositionX(), 0.0f);
  EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3f);
}

TEST_F(ActionFixture, ACallbackThatRemovesItsOwnNodeEndsTheSequenceSafely) {
  int after = 0;
  node->runAction(
      Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
  // The delay is over after six frames, so ten are enough to reach the removal and whatever might
  // wrongly follow it.
  app.step(10);
  EXPECT_EQ(app.runningScene()->getChildrenCount(), 0u);
  EXPECT_EQ(after, 0);  // removing the node stopped its actions
}

TEST_F(ActionFixture, ActionsWaitWhileTheirNodeIsOutsideTheRunningScene) {
  Node* offstage = Node::create();
  // No parent holds this node, and each step drains the autorelease pool. Without this reference
  // it would be destroyed during the first step.
  offstage->retain();
  offstage->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
  app.step(60);
  EXPECT_EQ(offstage->getPositionX(), 0.0f);
  app.runningScene()->addChild(offstage);
  // The 60 frames spent outside do not count: the move needs its full 30 frames from here.
  app.step(30);
  EXPECT_NEAR(offstage->getPositionX(), 10.0f, 1e-3f);
  offstage->release();
}

TEST_F(ActionFixture, FrameAnimationShowsEachFrameForItsDelay) {
  // Frames without textures still switch; what matters here is which frame shows when.
  auto* a = SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 10, 10));
  auto* b = SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 20, 20));
  Sprite* sprite = Sprite::createWithSpriteFrame(a);
  app.runningScene()->addChild(sprite);
  // Each frame shows for 15 steps: `a` up to step 15, `b` up to step 30. The checks at 10, 25 and
  // 35 steps fall well inside those spans and after the end.
  Animation* animation = Animation::createWithSpriteFrames({a, b}, 0.25f);
  animation->setRestoreOriginalFrame(true);
  sprite->runAction(Animate::create(animation));
  app.step(10);
  EXPECT_EQ(sprite->getSpriteFrame(), a);
  app.step(15);
  EXPECT_EQ(sprite->getSpriteFrame(), b);
  // The sprite takes its size from the frame shown, so the switch to `b` also changes 10 x 10 into
  // 20 x 20.
  EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
  app.step(10);
  EXPECT_EQ(sprite->getSpriteFrame(), a);  // restored at the end
}

TEST_F(ActionFixture, RunningOneActionOnTwoNodesIsRefused) {
  Node* second = Node::create();
  app.runningScene()->addChild(second);
  Action* move = MoveBy::create(0.5f, Vec2(10, 0));
  node->runAction(move);
  // Announced before the call that causes it; the text is part of the message the engine is
  // expected to log.
  app.expectWarning("clone it");
  second->runAction(move);
  // The clone is an action of its own with its own target, so both nodes cover the 10 points
  // within the same 30 frames.
  second->runAction(move->clone());
  app.step(30);
  EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3f);
  EXPECT_NEAR(second->getPositionX(), 10.0f, 1e-3f);
}
