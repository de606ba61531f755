#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "tests/game/app/StartupTestSupport.h"

namespace {
using LifecycleTest = StartupTest;
}

TEST_F(LifecycleTest, TheBackgroundDuringLoadingPausesSoundAndTimeUntilTheForeground) {
  HeldImages images;
  launch(images.loader());
  tl::AudioEngine::getInstance().start();
  ASSERT_TRUE(tl::AudioEngine::getInstance().waitUntilReady());
  const int channel = tl::AudioEngine::getInstance().playEffect("buttonPress.mp3", true);
  ASSERT_GE(channel, 0) << "the dummy audio driver should play";

  delegate_->applicationDidEnterBackground();
  EXPECT_FALSE(tl::Director::getInstance().isAnimating());
  EXPECT_EQ(Mix_Paused(channel), 1);

  // Images still arrive in the background, but the loader does not move on until time runs again.
  for (std::size_t i = 0; i < images.count(); ++i) images.deliver(i);
  app_->step(10);
  EXPECT_EQ(delegate_->loadedCount, 7);
  EXPECT_FALSE(GameDB::hasInstance());

  delegate_->applicationWillEnterForeground();
  EXPECT_TRUE(tl::Director::getInstance().isAnimating());
  EXPECT_EQ(Mix_Paused(channel), 0);
  app_->step(1);
  EXPECT_TRUE(GameDB::hasInstance());
  ASSERT_TRUE(finishLoading());
  tl::AudioEngine::getInstance().stopAllEffects();
}

TEST_F(LifecycleTest, TheBackgroundKeepsWhatWasWrittenWithoutAFlush) {
  launch();
  ASSERT_TRUE(finishLoading());
  delegate_->applicationDidEnterBackground();
  // The process may be ended in the background without another word: the boot count must be on disk.
  tl::UserDefaults::resetInstance();
  EXPECT_EQ(tl::UserDefaults::getInstance().getIntegerForKey("qz.boots.count"), 1);
  delegate_->applicationWillEnterForeground();
}

TEST_F(LifecycleTest, TheSoundDeviceOpensOnceTheFirstSceneHasBeenDrawn) {
  tl::AudioEngine& audio = tl::AudioEngine::getInstance();
  audio.end();
  launch();
  ASSERT_TRUE(finishLoading());
  // Not while the first frames are made: the sounds the database asked for wait in the queue until then.
  EXPECT_FALSE(audio.waitUntilReady());
  app_->step(1);
  EXPECT_TRUE(audio.waitUntilReady());
  EXPECT_GE(audio.playEffect("buttonPress.mp3"), 0) << "the queued effects were decoded by the opening";
  audio.stopAllEffects();
}
