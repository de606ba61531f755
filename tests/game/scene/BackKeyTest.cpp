// The back key walks back through whatever is open over a Loops level.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "game/data/GameWorld.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/menus/TitleMenu.h"
#include "tests/game/scene/SceneTestSupport.h"

namespace {

constexpr int kLoopsBeginner = 1;
// Maps 0 and 1 of the Beginner loops teach with the tutorial hand, which holds back every tile but one.
constexpr int kPastTheTutorial = 2;

class BackKey : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    openLevel(kLoopsBeginner, kPastTheTutorial);
  }

  bool titleMenuShowing() const {
    TitleMenu* menu = TitleMenu::getSharedInstance();
    return menu && menu->getParent() == scene() && menu->isVisible();
  }

  void solveAndWaitForPanel() {
    solveByTaps();
    ASSERT_TRUE(waitForLevelEnd());
  }
};

}  // namespace

TEST_F(BackKey, ClosesWhatIsOpenOneThingAtATime) {
  const struct {
    const char* name;
    std::function<void()> open;
    std::function<bool()> closed;
  } cases[] = {
      {"use-hint dialog", [&] { press(SceneButton::Hint); },
       [&] { return !scene()->getUseHintDialog()->isVisible() && scene()->getInfoMenu()->isVisible(); }},
      {"no-hints dialog",
       [&] {
         GameDB::getInstance()->setHints(0);
         press(SceneButton::Hint);
       },
       [&] { return !scene()->getNoHintsDialog()->isVisible() && scene()->getInfoMenu()->isVisible(); }},
      {"reset dialog", [&] { press(SceneButton::Restart); },
       [&] { return !scene()->getRestartMenu()->isVisible() && scene()->getButtonMenu()->isVisible(); }},
      {"help layer", [&] { app_->tap(itemCentre(scene()->getInfoMenu()->getChildren().front())); },
       [&] {
         return !scene()->flags().helpShowing && !scene()->getChildByTag(MainScene::kHelpLayerTag) &&
                scene()->getButtonMenu()->isVisible();
       }},
      {"rating box", [&] { scene()->createRatingBox(); },
       [&] { return !scene()->flags().ratingBoxShowing && !scene()->getChildByTag(MainScene::kRatingBoxTag); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openLevel(kLoopsBeginner, kPastTheTutorial);
    GameDB::getInstance()->setHints(5);
    c.open();
    app_->step(40);
    tl::Node* board = scene()->getBoard();
    app_->pressBack();
    EXPECT_TRUE(c.closed());
    EXPECT_EQ(scene()->getBoard(), board) << "only the open thing closes; the level stays";
    EXPECT_FALSE(titleMenuShowing());
  }
}

TEST_F(BackKey, RightAfterLoadingGoesBackToTheLevelSelect) {
  app_->pressBack();
  app_->step(5);
  ASSERT_TRUE(titleMenuShowing());
  EXPECT_TRUE(TitleMenu::getSharedInstance()->mapLayer->isVisible()) << "the level grid, not the mode pages";
}

TEST_F(BackKey, AfterAMoveRestartsTheLevel) {
  GameTile* tile = turningTile();
  ASSERT_NE(tile, nullptr);
  app_->tap(centreOf(tile));
  app_->step(10);
  scene()->getBoard()->setName("played");
  app_->pressBack();
  EXPECT_NE(scene()->getBoard()->getName(), "played") << "a fresh board";
  EXPECT_TRUE(scene()->flags().noMoveSinceLoad);
  EXPECT_FALSE(titleMenuShowing());
  EXPECT_EQ(GameDB::getInstance()->activeMapID, kPastTheTutorial);
}

TEST_F(BackKey, IsIgnoredWhileTheBoardCelebrates) {
  solveByTaps();
  ASSERT_TRUE(app_->runUntil(5, [&] { return scene()->flags().levelEndAnimationRunning; }));
  app_->pressBack();
  EXPECT_TRUE(scene()->flags().levelEndAnimationRunning);
  EXPECT_EQ(GameDB::getInstance()->activeMapID, kPastTheTutorial);
  EXPECT_TRUE(waitForLevelEnd()) << "the level end goes on as if nothing was pressed";
}

// A dialog that waits for its answer can still always be left with the back key: the skip dialog as with its
// "Back", the level-up dialog as with its only button.
TEST_F(BackKey, LeavesTheSkipAndTheLevelUpDialogs) {
  press(SceneButton::Next);
  ASSERT_TRUE(scene()->flags().nextDialogOpen);
  app_->pressBack();
  EXPECT_FALSE(scene()->flags().nextDialogOpen);
  EXPECT_EQ(scene()->getChildByTag(MainScene::kNextDialogTag), nullptr);
  EXPECT_TRUE(scene()->getButtonMenu()->isVisible());
  EXPECT_EQ(GameDB::getInstance()->activeMapID, kPastTheTutorial) << "the skip was not confirmed";

  GameDB* db = GameDB::getInstance();
  db->setEXP(4);  // one short of level 1: this level's reward crosses it
  solveByTaps();
  ASSERT_TRUE(app_->runUntil(600, [&] { return scene()->flags().nextDialogOpen; }));
  app_->pressBack();
  EXPECT_FALSE(scene()->flags().nextDialogOpen);
  EXPECT_EQ(scene()->getChildByTag(MainScene::kNextDialogTag), nullptr);
  EXPECT_TRUE(scene()->getChildByTag(MainScene::kLevelEndPanelTag)->isVisible());
  EXPECT_TRUE(scene()->getLevelEndNextArrow()->isVisible());
  EXPECT_TRUE(scene()->flags().levelEndShowing) << "one press closes the dialog, not the level end too";
}

// The celebration ends in marking the level done; neither button that leaves the board during it may lose the
// win or file it under a world the player browses to meanwhile (the store is read, not the map's own flag).
TEST_F(BackKey, LeavingDuringTheCelebrationKeepsTheWinInItsWorld) {
  for (const SceneButton button : {SceneButton::Menu, SceneButton::BackToLevel}) {
    SCOPED_TRACE(button == SceneButton::Menu ? "Menu" : "back to the level select");
    openLevel(kLoopsBeginner, 0);
    GameDB* db = GameDB::getInstance();
    const std::string doneKey = "zub.vek.w." + db->getActiveWorld()->name + ".m." + map()->name;
    tl::UserDefaults::getInstance().setBoolForKey(doneKey, false);
    map()->doneState = 0;
    solveByTaps();
    ASSERT_TRUE(app_->runUntil(5, [&] { return scene()->flags().levelEndAnimationRunning; }));
    press(button);
    app_->step(2);
    if (titleMenuShowing()) TitleMenu::getSharedInstance()->selectWorld(2);  // another mode's Beginner world
    app_->step(300);
    EXPECT_TRUE(tl::UserDefaults::getInstance().getBoolForKey(doneKey, false));
    EXPECT_FALSE(scene()->flags().levelEndAnimationRunning);
    if (titleMenuShowing()) {
      app_->pressBack();
      EXPECT_TRUE(scene()->getExitScreen()->isVisible() || !TitleMenu::getSharedInstance()->pageContainer->isVisible())
          << "the back key still works in the title menu";
    }
  }
}

TEST_F(BackKey, OnTheLevelEndPanelMovesToTheNextMap) {
  solveAndWaitForPanel();
  const int interstitials = host_->callCount("callShowInstertial");
  app_->pressBack();
  app_->step(2);
  EXPECT_EQ(GameDB::getInstance()->activeMapID, kPastTheTutorial + 1);
  EXPECT_EQ(scene()->getChildByTag(MainScene::kLevelEndPanelTag), nullptr);
  EXPECT_EQ(host_->callCount("callShowInstertial"), interstitials + 1);
}

TEST_F(BackKey, WhileLookingAtTheSolvedBoardBringsThePanelBack) {
  solveAndWaitForPanel();
  tl::Node* panel = scene()->getChildByTag(MainScene::kLevelEndPanelTag);
  ASSERT_NE(panel, nullptr);
  // The eye button of the panel hides it so that the player can look at the board.
  tl::Node* panelMenu = nullptr;
  for (tl::Node* child : panel->getChildren()) {
    if (dynamic_cast<tl::Menu*>(child)) panelMenu = child;
  }
  ASSERT_NE(panelMenu, nullptr);
  app_->tap(itemCentre(panelMenu->getChildren().front()));
  ASSERT_FALSE(panel->isVisible());
  ASSERT_TRUE(scene()->getHideMenuOverlay()->isVisible());
  app_->pressBack();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(scene()->getHideMenuOverlay()->isVisible());
  EXPECT_TRUE(scene()->flags().levelEndShowing);
  EXPECT_EQ(GameDB::getInstance()->activeMapID, kPastTheTutorial);
}

TEST_F(BackKey, OnTheModePagesTogglesTheExitScreen) {
  app_->pressBack();  // to the level grid
  app_->step(5);
  ASSERT_TRUE(titleMenuShowing());
  // The grid goes back to the difficulty menu, that to the pages; the pages leave the key to the scene.
  for (int i = 0; i < 4 && !scene()->getExitScreen()->isVisible(); ++i) {
    app_->pressBack();
    app_->step(40);
  }
  ASSERT_TRUE(scene()->getExitScreen()->isVisible());
  EXPECT_EQ(host_->callCount("hideBanner"), 1);
  app_->pressBack();
  EXPECT_FALSE(scene()->getExitScreen()->isVisible());
  EXPECT_EQ(host_->callCount("showBanner"), 1);
}

TEST_F(BackKey, TheExitScreenGoesBackToTheGameOrQuits) {
  app_->pressBack();
  app_->step(5);
  for (int i = 0; i < 4 && !scene()->getExitScreen()->isVisible(); ++i) {
    app_->pressBack();
    app_->step(40);
  }
  ASSERT_TRUE(scene()->getExitScreen()->isVisible());
  shot("exit-screen");
  tl::Node* buttons = nullptr;
  for (tl::Node* part : scene()->getExitScreen()->getChildren()) {
    if (tl::Node* menu = part->getChildByTag(2)) buttons = menu;
  }
  ASSERT_NE(buttons, nullptr);
  ASSERT_EQ(buttons->getChildrenCount(), 3u);
  app_->tap(itemCentre(buttons->getChildren()[0]));  // "Back to Tubelinker"
  EXPECT_FALSE(scene()->getExitScreen()->isVisible());
  EXPECT_EQ(host_->callCount("showBanner"), 1);

  scene()->menuCloseCallback();
  EXPECT_TRUE(tl::Director::getInstance().isEnding());
  EXPECT_EQ(MainScene::getSharedScene(), nullptr);
  EXPECT_FALSE(GameDB::hasInstance());
}

// The menu covers the level: a hint question left open under it would take the first back key unseen.
TEST_F(BackKey, OnTheMenuOpenedOverAHintQuestionIsTheMenus) {
  const struct {
    const char* name;
    int hints;
    tl::Node* (MainScene::*dialog)() const;
  } cases[] = {{"use hint", 5, &MainScene::getUseHintDialog}, {"no hints", 0, &MainScene::getNoHintsDialog}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameDB::getInstance()->setHints(c.hints);
    press(SceneButton::Hint);
    app_->step(40);
    ASSERT_TRUE((scene()->*c.dialog)()->isVisible());
    press(SceneButton::Menu);
    app_->step(60);
    ASSERT_TRUE(titleMenuShowing());
    EXPECT_FALSE((scene()->*c.dialog)()->isVisible());
    app_->pressBack();  // the pages leave the key to the scene: the exit screen
    EXPECT_TRUE(scene()->getExitScreen()->isVisible());
    EXPECT_FALSE(scene()->getInfoMenu()->isVisible()) << "the level's info button over the menu";

    app_->pressBack();
    ASSERT_FALSE(scene()->getExitScreen()->isVisible());
    TitleMenu* menu = TitleMenu::getSharedInstance();
    ASSERT_NE(menu, nullptr);
    menu->removeFromParent();  // back to a level for the next case
    GameDB::getInstance()->activeMapID = kPastTheTutorial;
    scene()->loadMap(false);
    app_->step(2);
  }
}
