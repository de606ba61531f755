// Taps on the tiles of a Loops level: what turns, what is blocked, and the way from the solving tap to the
// next level.
#include <gtest/gtest.h>

#include "engine/nodes/Menu.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "tests/game/scene/SceneTestSupport.h"

namespace {

constexpr int kLoopsBeginner = 1;

class LoopsLevel : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    openLevel(kLoopsBeginner, 0);
  }

  // A tile that turns on a tap (some pieces look the same every way round).
  GameTile* turningTile() const {
    for (GameTile* tile : map()->grid) {
      if (tile && tile->possibleRotationNumber() > 1) return tile;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(LoopsLevel, ATapTurnsTheTileAndCountsAsAMove) {
  GameTile* tile = turningTile();
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(scene()->flags().noMoveSinceLoad);
  const int before = tile->dir;
  app_->tap(centreOf(tile));
  EXPECT_NE(tile->dir, before);
  EXPECT_FALSE(scene()->flags().noMoveSinceLoad);
}

TEST_F(LoopsLevel, TapsDoNotTurnTilesWhileSomethingCoversTheBoard) {
  GameTile* tile = turningTile();
  ASSERT_NE(tile, nullptr);
  const struct {
    const char* name;
    std::function<void()> open;
  } covers[] = {
      {"use-hint dialog", [&] { press(SceneButton::Hint); }},
      {"no-hints dialog",
       [&] {
         GameDB::getInstance()->setHints(0);
         press(SceneButton::Hint);
       }},
      {"reset dialog", [&] { press(SceneButton::Restart); }},
      {"help layer", [&] { app_->tap(itemCentre(scene()->getInfoMenu()->getChildren().front())); }},
      {"skip dialog", [&] { press(SceneButton::Next); }},
      {"rating box", [&] { scene()->createRatingBox(); }},
  };
  for (const auto& cover : covers) {
    SCOPED_TRACE(cover.name);
    openLevel(kLoopsBeginner, 0);
    tile = turningTile();
    GameDB::getInstance()->setHints(5);
    cover.open();
    app_->step(40);
    const int before = tile->dir;
    app_->tap(centreOf(tile));
    EXPECT_EQ(tile->dir, before);
    EXPECT_TRUE(scene()->flags().noMoveSinceLoad);
  }
}

TEST_F(LoopsLevel, SolvingTheBoardShowsThePanelOnceAndNextLoadsTheNextMap) {
  GameDB* db = GameDB::getInstance();
  const int expBefore = db->levelExp + 5 * db->playerLevel * (db->playerLevel + 1) / 2;
  solveByTaps();
  ASSERT_TRUE(scene()->flags().solvedLatch);
  ASSERT_TRUE(waitForLevelEnd());
  EXPECT_EQ(app_->findAllByTag(MainScene::kLevelEndPanelTag).size(), 1u);
  EXPECT_EQ(host_->callCount("callShowInstertial"), 1);
  EXPECT_TRUE(map()->isDone(db->getActiveWorld()->name));
  const int expAfter = db->levelExp + 5 * db->playerLevel * (db->playerLevel + 1) / 2;
  EXPECT_EQ(expAfter - expBefore, 4) << "a Beginner Loops level is worth 4";
  ASSERT_NE(scene()->getLevelEndNextArrow(), nullptr);
  ASSERT_TRUE(scene()->getLevelEndNextArrow()->isVisible());

  app_->tap(itemCentre(scene()->getLevelEndNextArrow()));
  app_->step(2);
  EXPECT_EQ(db->activeMapID, 1);
  EXPECT_EQ(map(), db->getActiveMap());
  EXPECT_EQ(scene()->getChildByTag(MainScene::kLevelEndPanelTag), nullptr);
  EXPECT_FALSE(scene()->flags().levelEndShowing);
  EXPECT_FALSE(scene()->flags().solvedLatch);
}

TEST_F(LoopsLevel, AnUpdateRightAfterTheSolvingTapEndsTheLevelOnlyOnce) {
  GameTile* last = solveAllButOneTap();
  ASSERT_NE(last, nullptr);
  // The solving tap and a late update of the same board (a second solving change) in one frame.
  app_->touchBegan(centreOf(last));
  app_->touchEnded(centreOf(last));
  scene()->onTileUpdated(nullptr);
  ASSERT_TRUE(waitForLevelEnd());
  app_->step(30);
  EXPECT_EQ(app_->findAllByTag(MainScene::kLevelEndPanelTag).size(), 1u);
  EXPECT_EQ(host_->callCount("callShowInstertial"), 1);
  EXPECT_EQ(host_->callCount("sendPlayerLevel"), 1);
}
