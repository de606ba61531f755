// How a level ends when played through the whole game: quick taps after the solving one, and the rating box
// that a later launch brings on its twentieth "Next".
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "game/data/GameWorld.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "tests/e2e/E2eGame.h"

namespace {

constexpr int kLoopsBeginner = 1;
constexpr int kMapWithAFourWay = 2;  // Loops, Beginner, past the tutorial maps

// A tile that takes taps but looks the same every way round: tapping it leaves a solved board solved.
GameTile* alikeEveryWay(const GameMap& map) {
  for (GameTile* tile : map.grid) {
    if (tile && tile->possibleRotationNumber() == 1 && tile->isTakingTouches()) return tile;
  }
  return nullptr;
}

tl::Vec2 centreOf(const GameTile* tile) { return tile->convertToWorldSpaceAR(tl::Vec2(0.0f, 0.0f)); }

}  // namespace

TEST_F(E2eGame, TwoQuickTapsThatBothLeaveTheBoardSolvedEndTheLevelOnce) {
  launch(kLoopsBeginner, kMapWithAFourWay);
  if (HasFatalFailure()) return;
  const struct {
    const char* name;
    int framesBetween;
  } cases[] = {{"in one frame", 0}, {"a frame apart", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    ASSERT_TRUE(player_->openLevel(kLoopsBeginner, kMapWithAFourWay, reason)) << reason;
    GameMap& map = *scene()->getActiveMap();
    GameTile* alike = alikeEveryWay(map);
    ASSERT_NE(alike, nullptr) << "the level needs a four-way or crossing piece";
    const int interstitials = host_->callCount("callShowInstertial");
    const int levelReports = host_->callCount("sendPlayerLevel");

    const AutoplayMove last = playAllButLastMove();
    GameTile* solving = map.getTileAt(last.cell.col, last.cell.row);
    ASSERT_NE(solving, nullptr);
    ASSERT_NE(solving, alike);
    player_->input().touchBegan(centreOf(solving));
    player_->input().touchEnded(centreOf(solving));
    player_->step(c.framesBetween);
    player_->input().tap(centreOf(alike));
    EXPECT_TRUE(scene()->flags().solvedLatch);

    ASSERT_TRUE(player_->waitForNextButton(Autoplayer::kFrameBudget, reason)) << reason;
    player_->step(60);
    EXPECT_EQ(app_->findAllByTag(MainScene::kLevelEndPanelTag).size(), 1u);
    EXPECT_EQ(host_->callCount("callShowInstertial") - interstitials, 1);
    EXPECT_EQ(host_->callCount("sendPlayerLevel") - levelReports, 1);
    EXPECT_TRUE(map.isDone(GameDB::getInstance()->getActiveWorld()->name));
    ASSERT_TRUE(player_->pressNext(reason)) << reason;
    EXPECT_EQ(GameDB::getInstance()->activeMapID, kMapWithAFourWay + 1);
  }
}

TEST_F(E2eGame, TheRatingBoxComesOnTheTwentiethNextOfALaterLaunch) {
  tl::UserDefaults* store = &tl::UserDefaults::getInstance();
  launch(kLoopsBeginner, 0);
  if (HasFatalFailure()) return;
  playLevel();
  EXPECT_EQ(store->getIntegerForKey("com.qz.ducts.rate.i", 0), 0) << "the first launch counts no \"Next\"";

  relaunch(kLoopsBeginner, 1);
  if (HasFatalFailure()) return;
  store = &tl::UserDefaults::getInstance();
  for (int next = 1; next <= 20; ++next) {
    ASSERT_EQ(scene()->getChildByTag(MainScene::kRatingBoxTag), nullptr) << "after " << next - 1 << " moves on";
    playLevel();
    if (HasFatalFailure()) return;
  }
  ASSERT_NE(scene()->getChildByTag(MainScene::kRatingBoxTag), nullptr);
  EXPECT_TRUE(scene()->flags().ratingBoxShowing);
  EXPECT_EQ(store->getIntegerForKey("com.qz.ducts.rate.i", -1), 0);
  EXPECT_EQ(store->getIntegerForKey("com.qz.ducts.rate.x", -1), 1);

  // "Back" closes it and the next level plays as usual; the player is asked again later.
  playLevel();
  EXPECT_EQ(scene()->getChildByTag(MainScene::kRatingBoxTag), nullptr);
  EXPECT_FALSE(store->getBoolForKey("com.qz.ducts.rate.c", false));
  EXPECT_EQ(host_->callCount("callRateApp"), 0);
  EXPECT_EQ(store->getIntegerForKey("com.qz.ducts.rate.i", -1), 1);
}
