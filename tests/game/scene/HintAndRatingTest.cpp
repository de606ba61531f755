// Hints bought through the dialog, the free hint of a restart, and when the rating box comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/nodes/Menu.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/host/QVInterface.h"
#include "tests/game/scene/SceneTestSupport.h"

namespace {

constexpr int kLoopsBeginner = 1;
// Maps 0 and 1 of the Beginner loops teach with the tutorial hand, which holds back every tile but one.
constexpr int kPastTheTutorial = 2;

class Hints : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    GameDB::getInstance()->setHints(5);
    openLevel(kLoopsBeginner, kPastTheTutorial);
  }

  int hintedTiles() const {
    return static_cast<int>(
        std::count_if(map()->grid.begin(), map()->grid.end(), [](const GameTile* t) { return t && t->gotHint; }));
  }

  // One use bought with `stock` hints in stock on the level as opened: extra + 1 tiles and one hint.
  void expectOneUse(int stock) {
    GameDB* db = GameDB::getInstance();
    db->setHints(stock);
    const int possible = db->possibleHintNumber();
    const int total = db->totalAviableHints();
    const int extra = std::min(possible, std::max(total / 3, 1));
    ASSERT_GT(extra, 0) << "this level must reveal more than one tile per use";
    ASSERT_GT(possible, extra) << "this level must leave a tile for the charged reveal";
    buyHint();
    EXPECT_EQ(hintedTiles(), extra + 1);
    EXPECT_EQ(db->hints, stock - 1);
    EXPECT_EQ(scene()->getHintedMapID(), kPastTheTutorial);
    EXPECT_FALSE(scene()->getUseHintDialog()->isVisible());
    EXPECT_TRUE(scene()->getInfoMenu()->isVisible());
  }

  void buyHint() {
    press(SceneButton::Hint);
    app_->step(40);
    ASSERT_TRUE(scene()->getUseHintDialog()->isVisible());
    pressDialogButton(scene()->getUseHintDialog(), MainScene::kDialogConfirmTag);
  }
};

}  // namespace

TEST_F(Hints, OneUseRevealsSeveralTilesAndCostsOneHint) { expectOneUse(5); }

// Only the last reveal of a use is charged: with the last hint in stock the earlier reveals still happen.
TEST_F(Hints, TheLastHintInStockRevealsAsManyTiles) { expectOneUse(1); }

TEST_F(Hints, WithNoneLeftTheButtonSaysSoAndCostsNothing) {
  GameDB::getInstance()->setHints(0);
  press(SceneButton::Hint);
  app_->step(40);
  EXPECT_TRUE(scene()->getNoHintsDialog()->isVisible());
  EXPECT_FALSE(scene()->getUseHintDialog()->isVisible());
  pressDialogButton(scene()->getNoHintsDialog(), MainScene::kDialogDismissTag);
  EXPECT_FALSE(scene()->getNoHintsDialog()->isVisible());
  EXPECT_EQ(hintedTiles(), 0);
  EXPECT_EQ(GameDB::getInstance()->hints, 0);
}

// A solved board takes no hint: the button must not stay on the bar, dead, while the board celebrates.
TEST_F(Hints, TheButtonGoesWithTheSolvingMove) {
  ASSERT_TRUE(scene()->getButton(SceneButton::Hint)->isVisible());
  solveByTaps();
  ASSERT_TRUE(app_->runUntil(10, [&] { return scene()->flags().levelEndAnimationRunning; }));
  EXPECT_FALSE(scene()->getButton(SceneButton::Hint)->isVisible());
  ASSERT_TRUE(waitForLevelEnd());
  EXPECT_FALSE(scene()->getButton(SceneButton::Hint)->isVisible());
}

TEST_F(Hints, ARestartGivesAHintPaidForOnThisLevelAgainForFree) {
  buyHint();
  ASSERT_EQ(GameDB::getInstance()->hints, 4);
  press(SceneButton::Restart);
  app_->step(40);
  pressDialogButton(scene()->getRestartMenu(), MainScene::kDialogConfirmTag);
  EXPECT_GE(hintedTiles(), 1) << "the fresh board gets one hint back";
  EXPECT_EQ(GameDB::getInstance()->hints, 4) << "and nothing is charged for it";

  // Picking the level again from the level select is a new start: no free hint.
  scene()->loadMap(false);
  EXPECT_EQ(scene()->getHintedMapID(), -1);
  EXPECT_EQ(hintedTiles(), 0);
}

TEST_F(Hints, AFinishedRewardedVideoGrantsOneHint) {
  // The host reports the reward once, when the video has finished.
  bool finished = true;
  host_->handle(QVInterface::kHostClass, "getVideoRewardStatus", "()Z",
                [&finished](const std::vector<int>&) { return std::exchange(finished, false) ? 1 : 0; });
  app_->step(5);
  EXPECT_EQ(GameDB::getInstance()->hints, 6);
}

namespace {

class RatingBox : public SceneTest {
 protected:
  // Plays the current level to its panel and presses "Next".
  void finishLevelAndGoOn() {
    solveByTaps();
    ASSERT_TRUE(waitForLevelEnd());
    if (scene()->flags().nextDialogOpen) {  // a new player level: its reward dialog comes first
      pressDialogButton(scene()->getChildByTag(MainScene::kNextDialogTag), MainScene::kDialogConfirmTag);
    }
    app_->tap(itemCentre(scene()->getLevelEndNextArrow()));
    app_->step(2);
  }
};

}  // namespace

TEST_F(RatingBox, ComesOnTheTwentiethMoveToANextLevel) {
  GameDB::getInstance()->bootCount = 2;
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setIntegerForKey("com.qz.ducts.rate.i", 18);
  openLevel(kLoopsBeginner, 0);
  finishLevelAndGoOn();  // the 19th
  EXPECT_EQ(scene()->getChildByTag(MainScene::kRatingBoxTag), nullptr);
  EXPECT_EQ(store.getIntegerForKey("com.qz.ducts.rate.i", -1), 19);
  finishLevelAndGoOn();  // the 20th
  ASSERT_NE(scene()->getChildByTag(MainScene::kRatingBoxTag), nullptr);
  EXPECT_TRUE(scene()->flags().ratingBoxShowing);
  EXPECT_EQ(store.getIntegerForKey("com.qz.ducts.rate.i", -1), 0);
  EXPECT_EQ(store.getIntegerForKey("com.qz.ducts.rate.x", -1), 1);

  pressDialogButton(scene()->getChildByTag(MainScene::kRatingBoxTag), MainScene::kDialogConfirmTag);
  EXPECT_EQ(host_->callCount("callRateApp"), 1);
  EXPECT_TRUE(store.getBoolForKey("com.qz.ducts.rate.c", false)) << "a player who rated is never asked again";
  EXPECT_FALSE(scene()->flags().ratingBoxShowing);
}

TEST_F(RatingBox, NeverComesOnTheFirstLaunchNorAfterRating) {
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  const struct {
    const char* name;
    int boots;
    bool rated;
  } cases[] = {{"first launch", 1, false}, {"already rated", 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameDB::getInstance()->bootCount = c.boots;
    store.setBoolForKey("com.qz.ducts.rate.c", c.rated);
    store.setIntegerForKey("com.qz.ducts.rate.i", 19);
    openLevel(kLoopsBeginner, 0);
    finishLevelAndGoOn();
    EXPECT_EQ(scene()->getChildByTag(MainScene::kRatingBoxTag), nullptr);
    EXPECT_EQ(store.getIntegerForKey("com.qz.ducts.rate.i", -1), 19) << "the counter does not run";
  }
}
