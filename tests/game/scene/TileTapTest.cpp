// Taps on the tiles of a Loops level: what turns, what is blocked, and the way from the solving tap to the
// next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "tests/game/scene/SceneTestSupport.h"

namespace {

constexpr int kLoopsBeginner = 1;
// Maps 0 and 1 of the Beginner loops teach with the tutorial hand, which holds back every tile but one.
constexpr int kPastTheTutorial = 2;

class LoopsLevel : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    openLevel(kLoopsBeginner, kPastTheTutorial);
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
    openLevel(kLoopsBeginner, kPastTheTutorial);
    tile = turningTile();
    GameDB::getInstance()->setHints(5);
    cover.open();
    app_->step(40);
    std::string name = std::string("cover-") + cover.name;
    std::replace(name.begin(), name.end(), ' ', '-');
    shot(name);
    const int before = tile->dir;
    app_->tap(centreOf(tile));
    EXPECT_EQ(tile->dir, before);
    EXPECT_TRUE(scene()->flags().noMoveSinceLoad);
  }
}

TEST_F(LoopsLevel, SolvingTheBoardShowsThePanelOnceAndNextLoadsTheNextMap) {
  GameDB* db = GameDB::getInstance();
  const int expBefore = db->levelExp + 5 * db->playerLevel * (db->playerLevel + 1) / 2;
  shot("loops-board");
  solveByTaps();
  ASSERT_TRUE(scene()->flags().solvedLatch);
  ASSERT_TRUE(waitForLevelEnd());
  shot("loops-panel");
  EXPECT_EQ(app_->findAllByTag(MainScene::kLevelEndPanelTag).size(), 1u);
  EXPECT_EQ(host_->callCount("callShowInstertial"), 1);
  EXPECT_TRUE(map()->isDone(db->getActiveWorld()->name));
  const int expAfter = db->levelExp + 5 * db->playerLevel * (db->playerLevel + 1) / 2;
  EXPECT_EQ(expAfter - expBefore, 4) << "a Beginner Loops level is worth 4";
  ASSERT_NE(scene()->getLevelEndNextArrow(), nullptr);
  ASSERT_TRUE(scene()->getLevelEndNextArrow()->isVisible());

  app_->tap(itemCentre(scene()->getLevelEndNextArrow()));
  app_->step(2);
  EXPECT_EQ(db->activeMapID, kPastTheTutorial + 1);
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

// A level end still waiting for the next step belongs to the board that was solved: loading another level in
// between (a restart, "Next" or the level select in the same frame) drops it, so when the new board is solved at
// once as well, its level end is the only one.
TEST_F(LoopsLevel, LoadingANewLevelCancelsALevelEndStillToCome) {
  GameDB* db = GameDB::getInstance();
  GameTile* last = solveAllButOneTap();
  ASSERT_NE(last, nullptr);
  app_->touchBegan(centreOf(last));
  app_->touchEnded(centreOf(last));
  ASSERT_TRUE(scene()->flags().solvedLatch);
  db->activeMapID = 1;
  scene()->loadMap(false);
  EXPECT_FALSE(scene()->flags().solvedLatch);
  for (GameTile* tile : map()->tiles) tile->setDir(tile->solutionDir);
  scene()->onTileUpdated(nullptr);
  ASSERT_TRUE(waitForLevelEnd());
  app_->step(60);
  EXPECT_EQ(app_->findAllByTag(MainScene::kLevelEndPanelTag).size(), 1u);
  EXPECT_EQ(host_->callCount("callShowInstertial"), 1) << "one level end, the new board's";
  EXPECT_EQ(host_->callCount("sendPlayerLevel"), 1);
}

TEST_F(LoopsLevel, ANewPlayerLevelBringsItsRewardDialogAndOneHint) {
  GameDB* db = GameDB::getInstance();
  db->setEXP(4);  // one short of level 1: this level's 4 cross it
  db->setHints(2);
  solveByTaps();
  ASSERT_TRUE(app_->runUntil(600, [&] { return scene()->flags().nextDialogOpen; }));
  app_->step(30);
  shot("loops-level-up");
  tl::Node* dialog = scene()->getChildByTag(MainScene::kNextDialogTag);
  ASSERT_NE(dialog, nullptr);
  auto* title = dynamic_cast<tl::Label*>(dialog->getChildByTag(MainScene::kDialogTitleTag));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "You've reached level 1!");
  EXPECT_EQ(dialog->getChildByTag(MainScene::kDialogMenuTag)->getChildByTag(MainScene::kDialogDismissTag), nullptr)
      << "one button only";
  EXPECT_EQ(db->hints, 3);
  EXPECT_EQ(host_->lastArgs("sendPlayerLevel"), std::vector<int>{1});
  EXPECT_FALSE(scene()->getChildByTag(MainScene::kLevelEndPanelTag)->isVisible());
  EXPECT_FALSE(scene()->getLevelEndNextArrow()->isVisible());

  pressDialogButton(dialog, MainScene::kDialogConfirmTag);
  EXPECT_FALSE(scene()->flags().nextDialogOpen);
  EXPECT_EQ(scene()->getChildByTag(MainScene::kNextDialogTag), nullptr);
  EXPECT_TRUE(scene()->getChildByTag(MainScene::kLevelEndPanelTag)->isVisible());
  EXPECT_TRUE(scene()->getLevelEndNextArrow()->isVisible());
  EXPECT_TRUE(scene()->getLevelEndNextLabel()->isVisible());
  ASSERT_TRUE(app_->runUntil(120, [&] { return scene()->getExperienceRing()->getNumberOfRunningActions() == 0; }));
  EXPECT_NEAR(scene()->getExperienceRing()->getPercentage(), 100.0f * 3 / 10, 0.5f) << "3 of the 10 level 1 needs";
}

// How far apart two colours read (1 alike, 21 black on white); large text wants at least 3.
double contrastRatio(const tl::Color3B& a, const tl::Color3B& b) {
  const auto luminance = [](const tl::Color3B& c) {
    const auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(LoopsLevel, InTheDarkThemeTheLevelUpAndPanelTitlesReadOnTheirHeaderBands) {
  press(SceneButton::LightOn);
  ASSERT_FALSE(GameDB::getInstance()->lightsOn);
  GameDB::getInstance()->setEXP(4);  // this level's 4 reach level 1
  solveByTaps();
  ASSERT_TRUE(app_->runUntil(600, [&] { return scene()->flags().nextDialogOpen; }));
  app_->step(30);
  // The band behind a title, a little in from the box's left edge on the title's line.
  const auto expectTitleReads = [&](tl::Node* box, const tl::Label* title, const char* what) {
    const tl::Rect boxRect =
        box->getNodeToWorldTransform().apply(tl::Rect(0, 0, box->getContentSize().width, box->getContentSize().height));
    const tl::Rect titleRect = title->getNodeToWorldTransform().apply(
        tl::Rect(0, 0, title->getContentSize().width, title->getContentSize().height));
    const tl::Color4B band = app_->pixelAt({boxRect.getMinX() + 80, titleRect.getMidY()});
    EXPECT_GE(contrastRatio(title->getColor(), tl::Color3B(band.r, band.g, band.b)), 3.0)
        << what << " \"" << title->getString() << "\" on its band " << int(band.r) << "," << int(band.g) << ","
        << int(band.b);
  };
  tl::Node* dialog = scene()->getChildByTag(MainScene::kNextDialogTag);
  ASSERT_NE(dialog, nullptr);
  auto* dialogTitle = dynamic_cast<tl::Label*>(dialog->getChildByTag(MainScene::kDialogTitleTag));
  ASSERT_NE(dialogTitle, nullptr);
  expectTitleReads(dialog, dialogTitle, "the level-up title");

  pressDialogButton(dialog, MainScene::kDialogConfirmTag);
  tl::Node* panel = scene()->getChildByTag(MainScene::kLevelEndPanelTag);
  ASSERT_NE(panel, nullptr);
  const tl::Label* panelTitle = nullptr;
  for (tl::Node* child : panel->getChildren()) {  // the title is the topmost label
    auto* label = dynamic_cast<tl::Label*>(child);
    if (label && (!panelTitle || label->getPositionY() > panelTitle->getPositionY())) panelTitle = label;
  }
  ASSERT_NE(panelTitle, nullptr);
  expectTitleReads(panel, panelTitle, "the panel title");
}

TEST_F(LoopsLevel, TheSkipDialogMovesOnWithoutMarkingTheLevelDone) {
  GameDB* db = GameDB::getInstance();
  press(SceneButton::Next);
  tl::Node* dialog = scene()->getChildByTag(MainScene::kNextDialogTag);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(scene()->getButtonMenu()->isVisible());
  GameMap* skipped = map();
  pressDialogButton(dialog, MainScene::kDialogConfirmTag);
  app_->step(1);
  EXPECT_EQ(db->activeMapID, kPastTheTutorial + 1);
  EXPECT_FALSE(skipped->isDone(db->getActiveWorld()->name));
  EXPECT_FALSE(scene()->flags().nextDialogOpen);
  EXPECT_TRUE(scene()->getButtonMenu()->isVisible());
}

// The skip button stays at the top while the bar's questions are open; the skip dialog takes their place instead of
// piling its title onto theirs, and its "Back" leaves no question open behind the bar it brings back.
TEST_F(LoopsLevel, TheSkipDialogClosesTheQuestionItOpensOver) {
  const struct {
    const char* name;
    int hints;
    SceneButton opener;
    tl::Node* (MainScene::*dialog)() const;
  } cases[] = {{"use hint", 5, SceneButton::Hint, &MainScene::getUseHintDialog},
               {"no hints", 0, SceneButton::Hint, &MainScene::getNoHintsDialog},
               {"reset", 5, SceneButton::Restart, &MainScene::getRestartMenu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameDB::getInstance()->setHints(c.hints);
    press(c.opener);
    app_->step(40);
    tl::Node* question = (scene()->*c.dialog)();
    ASSERT_TRUE(question->isVisible());
    press(SceneButton::Next);
    tl::Node* skip = scene()->getChildByTag(MainScene::kNextDialogTag);
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(question->isVisible()) << "two dialogs on top of each other";
    pressDialogButton(skip, MainScene::kDialogDismissTag);
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(scene()->getButtonMenu()->isVisible());
    EXPECT_EQ(GameDB::getInstance()->activeMapID, kPastTheTutorial);
  }
}

// The tutorial hand over the first level keeps pointing while the reset question is open: the question covers it.
TEST_F(LoopsLevel, TheResetQuestionCoversTheTutorialHand) {
  openLevel(kLoopsBeginner, 0);
  ASSERT_TRUE(scene()->flags().tutorialActive);
  press(SceneButton::Restart);
  app_->step(60);
  tl::Node* question = scene()->getRestartMenu();
  ASSERT_TRUE(question->isVisible());
  tl::Sprite* hand = scene()->getTutorialHand().sprite();
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(hand->isVisible());
  // Hold the hand still over the middle of the question's body and look at the middle of the hand.
  const tl::Rect box = question->getNodeToWorldTransform().apply(
      tl::Rect(0, 0, question->getContentSize().width, question->getContentSize().height));
  hand->stopAllActions();
  hand->setPosition(hand->getParent()->convertToNodeSpace(tl::Vec2(box.getMidX(), box.getMidY())));
  const tl::Rect handBox = hand->getNodeToWorldTransform().apply(
      tl::Rect(0, 0, hand->getContentSize().width, hand->getContentSize().height));
  ASSERT_TRUE(box.containsPoint(tl::Vec2(handBox.getMidX(), handBox.getMidY())));
  const tl::Color4B seen = app_->pixelAt({handBox.getMidX(), handBox.getMidY()});
  EXPECT_FALSE(seen.r > 200 && seen.g > 200 && seen.b > 200)
      << "the hand shows over the question (" << int(seen.r) << "," << int(seen.g) << "," << int(seen.b) << ")";
}
