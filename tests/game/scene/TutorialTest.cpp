// The first-time tutorial hand in the game scene: where it runs, which tile it lets react, how its gestures are
// timed, how it moves on, and the hint button once it is over.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/scene/DragTile.h"
#include "tests/game/scene/SceneTestSupport.h"

namespace {

constexpr int kLoopsBeginner = 1;
constexpr int kSplitBeginner = 13;
constexpr int kPipeConnectBeginner = 21;
constexpr int kSlideBeginner = 25;

class Tutorial : public SceneTest {
 protected:
  const TutorialHand& hand() const { return scene()->getTutorialHand(); }
  bool handShown() const { return hand().sprite() && hand().sprite()->isVisible(); }
  tl::Vec2 handAt() const {
    const tl::Sprite* sprite = hand().sprite();
    return sprite->getParent()->convertToWorldSpace(sprite->getPosition());
  }
  static bool near(const tl::Vec2& a, const tl::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y) < 3.0f; }

  // The hand frame by frame.
  struct Sample {
    bool pressed;
    tl::Vec2 where;
  };
  std::vector<Sample> record(int frames) {
    std::vector<Sample> trace;
    for (int i = 0; i < frames; ++i) {
      app_->step();
      trace.push_back({hand().isPressed(), handAt()});
    }
    return trace;
  }
  // The frames on which the hand goes down.
  static std::vector<int> pressFrames(const std::vector<Sample>& trace) {
    std::vector<int> frames;
    for (std::size_t i = 1; i < trace.size(); ++i) {
      if (trace[i].pressed && !trace[i - 1].pressed) frames.push_back(static_cast<int>(i));
    }
    return frames;
  }
};

}  // namespace

TEST_F(Tutorial, RunsOnlyOnTheFirstMapsOfTheBeginnerWorlds) {
  const struct {
    const char* name;
    int world;
    int map;
    bool shown;
  } cases[] = {
      {"Loops Beginner 1", kLoopsBeginner, 0, true},
      {"Loops Beginner 2", kLoopsBeginner, 1, true},
      {"Loops Beginner 3", kLoopsBeginner, 2, false},
      {"Loops Medium 1", 2, 0, false},
      {"Loops Expert 1", 3, 0, false},
      {"Loops Master 1", 4, 0, false},
      {"Color Loops Beginner 1", 9, 0, true},
      {"Color Loops Beginner 2", 9, 1, false},
      {"Slide Beginner 1", kSlideBeginner, 0, true},
      {"Slide Medium 1", 26, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openLevel(c.world, c.map);
    EXPECT_EQ(scene()->flags().tutorialActive, c.shown);
    EXPECT_EQ(handShown(), c.shown);
    EXPECT_EQ(scene()->getButton(SceneButton::Hint)->isVisible(), !c.shown) << "no hint while the hand teaches";
  }
}

TEST_F(Tutorial, OnlyTheTileUnderTheHandTurnsAndTheHandMovesOnWhenItIsSolved) {
  openLevel(kLoopsBeginner, 0);
  GameMap& board = *map();
  const int first = scene()->getTutorialTarget();
  ASSERT_GE(first, 0);
  GameTile* target = board.getTileAtIndex(first);
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->isHintUsefull(GameType::Loops));
  EXPECT_TRUE(near(handAt(), centreOf(target)));
  for (int i = 0; i < board.cellCount(); ++i) {
    GameTile* other = board.getTileAtIndex(i);
    if (!other || other == target || other->possibleRotationNumber() <= 1) continue;
    const int dir = other->dir;
    app_->tap(centreOf(other));
    EXPECT_EQ(other->dir, dir) << "cell " << i << " turned while the hand points elsewhere";
  }
  // The pointed tile turns until it sits right; then the hand jumps to the next one that needs turning.
  while (target->isHintUsefull(GameType::Loops)) app_->tap(centreOf(target));
  const int next = scene()->getTutorialTarget();
  ASSERT_GT(next, first);
  EXPECT_TRUE(board.getTileAtIndex(next)->isHintUsefull(GameType::Loops));
  EXPECT_TRUE(near(handAt(), centreOf(board.getTileAtIndex(next))));
  EXPECT_TRUE(handShown());
}

TEST_F(Tutorial, ATapGestureBlinksASecondLiftedAndASecondPressed) {
  openLevel(kLoopsBeginner, 0);
  const std::vector<Sample> trace = record(300);
  const std::vector<int> presses = pressFrames(trace);
  ASSERT_GE(presses.size(), 2u);
  EXPECT_NEAR(presses[1] - presses[0], 120, 1);
  for (int k = 1; k < 60; ++k) EXPECT_TRUE(trace[presses[0] + k].pressed) << "pressed for a second";
  EXPECT_FALSE(trace[presses[0] + 61].pressed) << "then lifted for a second";
}

TEST_F(Tutorial, ADragGestureWaitsPressesMovesWaitsLiftsAndGoesBack) {
  openLevel(kSlideBeginner, 0);
  ASSERT_EQ(scene()->getTutorialTarget(), 4);
  const tl::Vec2 from = cellCentre(1, 1);
  const tl::Vec2 to = cellCentre(2, 1);
  const tl::Vec2 half = tl::Vec2::lerp(from, to, 0.5f);
  const std::vector<Sample> trace = record(500);
  const std::vector<int> presses = pressFrames(trace);
  ASSERT_GE(presses.size(), 2u);
  // 0.5 s still, press, 0.5 s, 0.5 s to the next cell, 0.5 s, lift, 0.5 s back, 1 s: 3.5 s a round.
  EXPECT_NEAR(presses[1] - presses[0], 210, 1);
  const int p = presses[0];
  const struct {
    int frame;
    bool pressed;
    tl::Vec2 where;
  } marks[] = {{p - 20, false, from}, {p + 25, true, from},   {p + 45, true, half},   {p + 85, true, to},
               {p + 89, true, to},    {p + 105, false, half}, {p + 125, false, from}, {p + 205, false, from}};
  EXPECT_FALSE(trace[static_cast<std::size_t>(p + 91)].pressed) << "lifted after 0.5 s on the cell";
  for (const auto& mark : marks) {
    const Sample& at = trace[static_cast<std::size_t>(mark.frame)];
    EXPECT_EQ(at.pressed, mark.pressed) << "frame " << mark.frame - p << " after the press";
    EXPECT_TRUE(near(at.where, mark.where))
        << "frame " << mark.frame - p << " after the press: at " << at.where.x << ", " << at.where.y << " instead of "
        << mark.where.x << ", " << mark.where.y;
  }
}

TEST_F(Tutorial, PipeConnectTapsAWrongPieceAwayAndThenDragsTheRightOneOntoItsCell) {
  openLevel(kPipeConnectBeginner, 0);
  const tl::Vec2 lift(0.0f, DragTile::liftHeight());
  // The first hole (1, 0) wants a horizontal straight; the hand drags one from slot 0 to where it drops there.
  app_->step(60);
  ASSERT_TRUE(hand().isPressed());
  app_->step(30);
  EXPECT_TRUE(near(handAt(), cellCentre(1, 0) - lift));
  // A vertical straight dropped into that hole is wrong: the hand blinks on it until it is tapped away.
  const tl::Vec2 slot1 = scene()->getDragTile(1)->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  app_->drag(slot1, cellCentre(1, 0) - lift, 6);
  ASSERT_NE(tileAt(1, 0), nullptr);
  EXPECT_TRUE(near(handAt(), centreOf(tileAt(1, 0))));
  app_->tap(centreOf(tileAt(1, 0)));
  EXPECT_EQ(tileAt(1, 0), nullptr);
  app_->step(60);
  EXPECT_TRUE(hand().isPressed()) << "the drag from the tray again";
}

TEST_F(Tutorial, WhenItEndsAtOnceTheHintButtonComesBack) {
  // Split has no gesture of its own: its first map starts the tutorial and ends it straight away.
  openLevel(kSplitBeginner, 0);
  EXPECT_FALSE(scene()->flags().tutorialActive);
  EXPECT_FALSE(handShown());
  EXPECT_TRUE(scene()->getButton(SceneButton::Hint)->isVisible());
}
