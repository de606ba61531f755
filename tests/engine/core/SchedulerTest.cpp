/*
 * Steps a bare scheduler by hand, with no app or director around it, and checks when callbacks
 * fire, how often and in which order. Entries are told apart by key and target together, and a
 * target is just an address. Times are given in seconds but checked in frames of a sixtieth, so a
 * delay of 0.5 falls due on frame 30. Several tests change the schedule from inside a callback,
 * where the pass over the entries is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

using namespace tl;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void run(Scheduler& scheduler, int frames) {
  for (int i = 0; i < frames; ++i) scheduler.update(kFrame);
}

int owner;  // any address serves as a target
int other;
}  // namespace

TEST(Scheduler, SchedulingAKeyAgainKeepsOneEntry) {
  Scheduler scheduler;
  int first = 0, second = 0;
  // Ten frames are a sixth of a second, well short of the delay, so this entry is still waiting
  // when its key is used again. The new callback must replace it rather than join it.
  scheduler.scheduleOnce([&](float) { ++first; }, &owner, 0.5f, false, "MPAUSECHK");
  run(scheduler, 10);
  scheduler.scheduleOnce([&](float) { ++second; }, &owner, 0.5f, false, "MPAUSECHK");
  run(scheduler, 60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);  // the later callback, fired once
  EXPECT_FALSE(scheduler.isScheduled("MPAUSECHK", &owner));
}

TEST(Scheduler, TheSameKeyOnAnotherTargetIsAnotherEntry) {
  Scheduler scheduler;
  int calls = 0;
  scheduler.scheduleOnce([&](float) { ++calls; }, &owner, 0.1f, false, "AL_QZ");
  scheduler.scheduleOnce([&](float) { ++calls; }, &other, 0.1f, false, "AL_QZ");
  run(scheduler, 10);
  EXPECT_EQ(calls, 2);
}

TEST(Scheduler, OneShotFiresOnceWhenItsDelayHasPassed) {
  Scheduler scheduler;
  std::vector<int> firedAt;
  int frame = 0;
  scheduler.scheduleOnce([&](float) { firedAt.push_back(frame); }, &owner, 0.5f, false, "once");
  // The loop counter is the variable the callback captured, so the log holds the number of the
  // frame that fired. Running on to 90 would expose a second firing.
  for (frame = 1; frame <= 90; ++frame) scheduler.update(kFrame);
  EXPECT_EQ(firedAt, std::vector<int>{30});
}

TEST(Scheduler, IntervalCallbacksGetTheTimeSinceTheirLastCall) {
  Scheduler scheduler;
  std::vector<float> dts;
  scheduler.schedule([&](float dt) { dts.push_back(dt); }, &owner, 0.25f, false, "tick");
  run(scheduler, 60);
  // Sixty frames make one second, which holds four intervals of 0.25.
  ASSERT_EQ(dts.size(), 4u);
  for (float dt : dts) EXPECT_NEAR(dt, 0.25f, 1e-4f);

  std::vector<float> perFrame;
  scheduler.schedule([&](float dt) { perFrame.push_back(dt); }, &other, 0.0f, false, "every");
  run(scheduler, 3);
  EXPECT_EQ(perFrame.size(), 3u);
}

TEST(Scheduler, RepeatAndDelayLimitTheRuns) {
  Scheduler scheduler;
  int calls = 0;
  // The repeat count of 2 comes on top of the first run, so three calls are due in all. The first
  // waits for the delay: 29 frames are about 0.483 seconds and too early, and the 30th reaches
  // 0.5.
  scheduler.schedule([&](float) { ++calls; }, &owner, 0.1f, 2, 0.5f, false, "limited");
  run(scheduler, 29);
  EXPECT_EQ(calls, 0);
  run(scheduler, 1);
  EXPECT_EQ(calls, 1);
  run(scheduler, 100);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(scheduler.isScheduled("limited", &owner));
}

TEST(Scheduler, ACallbackMayUnscheduleOrRescheduleItself) {
  Scheduler scheduler;
  int selfStopping = 0, chained = 0;
  scheduler.schedule(
      [&](float) {
        if (++selfStopping == 2) scheduler.unschedule("stop", &owner);
      },
      &owner, 0.0f, false, "stop");
  // The callback captures itself by reference to schedule itself again, so this variable has to
  // live as long as the chain. Runs one and two put a new entry under the same key while the old
  // one is still firing; the third stops.
  std::function<void(float)> again = [&](float) {
    if (++chained < 3) scheduler.scheduleOnce(again, &other, 0.1f, false, "chain");
  };
  scheduler.scheduleOnce(again, &other, 0.1f, false, "chain");
  run(scheduler, 60);
  EXPECT_EQ(selfStopping, 2);
  EXPECT_EQ(chained, 3);
}

TEST(Scheduler, UnschedulingAnotherEntryDuringAPassStopsItAtOnce) {
  Scheduler scheduler;
  int victim = 0;
  // This entry was added first, so it removes the other before its turn in the very first pass.
  // Even one call of the victim would mean that the pass still ran a removed entry.
  scheduler.schedule([&](float) { scheduler.unscheduleAllForTarget(&other); }, &owner, 0.0f, false, "killer");
  scheduler.schedule([&](float) { ++victim; }, &other, 0.0f, false, "victim");
  run(scheduler, 5);
  EXPECT_EQ(victim, 0);
}

TEST(Scheduler, PausedTargetsKeepTheirEntriesButTheirTimeStands) {
  Scheduler scheduler;
  int calls = 0;
  scheduler.scheduleOnce([&](float) { ++calls; }, &owner, 0.5f, false, "wait");
  run(scheduler, 20);
  scheduler.pauseTarget(&owner);
  run(scheduler, 100);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(scheduler.isScheduled("wait", &owner));
  scheduler.resumeTarget(&owner);
  // Twenty frames passed before the pause and the hundred during it don't count. Nine more make
  // 29, and the next one completes the half second.
  run(scheduler, 9);
  EXPECT_EQ(calls, 0);
  run(scheduler, 1);
  EXPECT_EQ(calls, 1);
}

TEST(Scheduler, PerFrameUpdatesRunInPriorityOrderBeforeTimers) {
  Scheduler scheduler;
  std::vector<std::string> order;
  // Only the addresses of these are used, as three distinct targets; their values are not read.
  int a, b, c;
  // Added first and still expected last, since per-frame updates go ahead of timers and run from
  // low priority to high.
  scheduler.schedule([&](float) { order.push_back("timer"); }, &a, 0.0f, false, "t");
  scheduler.scheduleUpdate([&](float) { order.push_back("late"); }, &b, 5, false);
  scheduler.scheduleUpdate([&](float) { order.push_back("early"); }, &c, -5, false);
  scheduler.update(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "timer"}));
}
