// The difficulty menu: rings, percentages and stars for each level set, the way into the grid, and the back key
// and close buttons on every screen.
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/ui/PageView.h"
#include "game/data/GameDB.h"
#include "game/menus/OneStrokeLevels.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"
#include "game/menus/TitleSubmenu.h"
#include "tests/game/menus/MenusTestSupport.h"

namespace {

constexpr int kLoopsPage = 3;  // mode 5, worlds 1-4

class DifficultyMenu : public MenuTest {
 protected:
  tl::Node* image(int difficulty) const { return menu_->difficultyItems[difficulty]->getNormalImage(); }
  std::string percentText(int difficulty) const {
    return static_cast<tl::Label*>(image(difficulty)->getChildByTag(TitleMenu::kDifficultyPercentTag))->getString();
  }
  bool percentShown(int difficulty) const {
    return image(difficulty)->getChildByTag(TitleMenu::kDifficultyPercentTag)->isVisible();
  }
  bool starShown(int difficulty) const {
    return image(difficulty)->getChildByTag(TitleMenu::kDifficultyStarTag)->isVisible();
  }
  float ring(int difficulty) const {
    return static_cast<tl::ProgressTimer*>(image(difficulty)->getChildByTag(TitleMenu::kDifficultyRingTag))
        ->getPercentage();
  }
  std::string heading() const {
    return static_cast<tl::Label*>(menu_->difficultyLayer->getChildByTag(TitleMenu::kDifficultyHeadingTag))
        ->getString();
  }
};

TEST_F(DifficultyMenu, EachLevelSetShowsItsShareDoneAndAFullSetShowsTheStar) {
  // Beginner 1 of 3, Medium 0 of 12, Expert without levels, Master 2 of 2.
  useRegistry({{1, 3}, {2, 12}, {4, 2}});
  openMenu();
  markDone(1, 0);
  markDone(4, 0);
  markDone(4, 1);
  arrowTo(kLoopsPage);
  enterCurrentPage();
  EXPECT_EQ(heading(), "Loops");
  struct Expect {
    const char* text;
    bool percent;
    bool star;
    float ring;
  };
  const Expect expected[4] = {
      {"33%", true, false, 33}, {"0%", true, false, 0}, {"0%", true, false, 0}, {"100%", false, true, 100}};
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(difficultyName(d));
    EXPECT_EQ(percentText(d), expected[d].text);
    EXPECT_EQ(percentShown(d), expected[d].percent);
    EXPECT_EQ(starShown(d), expected[d].star);
    EXPECT_FLOAT_EQ(ring(d), expected[d].ring);
  }
}

TEST_F(DifficultyMenu, AnEmptyLevelSetOpensAnEmptyGridAndItsPageCountsNothing) {
  useRegistry({{1, 3}});
  openMenu();
  // Number Maze (page 10, worlds 29-32) has no levels at all here.
  auto* count = static_cast<tl::Label*>(menu_->pages[10]->getChildByTag(TitleMenu::kPageCountTag));
  EXPECT_EQ(count->getString(), "0/0");
  EXPECT_FLOAT_EQ(menu_->pages[10]->getChildByTag(TitleMenu::kPageBarTag)->getContentSize().width, 0.0f);
  openGrid(10, 2);
  EXPECT_EQ(percentText(2), "0%");
  TitleSubmenu* grid = menu_->getLevelGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->getLevelCount(), 0);
  EXPECT_TRUE(grid->getItemLayer()->getChildren().empty());
  EXPECT_FLOAT_EQ(grid->getContentSize().height, grid->getGap() + menu_->getTopBarHeight());
  // A tap anywhere on it starts nothing.
  app_->tap({480, 900});
  settle(30);
  EXPECT_EQ(TitleMenu::getSharedInstance(), menu_);
  EXPECT_TRUE(menu_->mapLayer->isVisible());
}

TEST_F(DifficultyMenu, ChoosingALevelSetMakesItsWorldActiveAndNamesTheGrid) {
  useRegistry({{1, 3}, {2, 4}, {3, 23}, {4, 2}});
  openMenu();
  openGrid(kLoopsPage, 2);
  GameDB* db = GameDB::getInstance();
  EXPECT_EQ(db->activeWorldID, 3);
  EXPECT_EQ(db->difficulty, 2);
  EXPECT_EQ(menu_->topLabelIndex, 2);
  EXPECT_EQ(menu_->headings[2]->getString(), "Expert");
  EXPECT_EQ(menu_->getLevelGrid()->getLevelCount(), 23);
  EXPECT_FALSE(menu_->difficultyMenu->isEnabled());
  EXPECT_FALSE(menu_->pageContainer->isVisible());

  // Back to the difficulty menu and into another set: the grid is rebuilt with that world's count.
  app_->pressBack();
  settle(60);
  tapNode(menu_->difficultyItems[1]);
  settle(60);
  EXPECT_EQ(db->activeWorldID, 2);
  EXPECT_EQ(menu_->getLevelGrid()->getLevelCount(), 4);
  EXPECT_EQ(menu_->headings[2]->getString(), "Medium");
}

TEST_F(DifficultyMenu, EnteringAModeAgainStartsItAtBeginner) {
  useRegistry({{1, 3}, {2, 4}, {3, 23}, {4, 2}, {33, 5}});
  openMenu();
  openGrid(kLoopsPage, 3);
  EXPECT_EQ(menu_->selectedDifficulty, 3);
  app_->pressBack();
  settle(30);
  app_->pressBack();
  settle(90);
  enterCurrentPage();
  EXPECT_EQ(menu_->selectedDifficulty, 0);
  EXPECT_EQ(GameDB::getInstance()->difficulty, 0);
  EXPECT_EQ(GameDB::getInstance()->activeWorldID, 1);
  EXPECT_EQ(menu_->getLevelGrid()->getLevelCount(), 3);

  // Another mode starts at Beginner too.
  app_->pressBack();
  settle(90);
  arrowTo(2);  // Cross Path
  enterCurrentPage();
  EXPECT_EQ(heading(), "Cross Path");
  EXPECT_EQ(GameDB::getInstance()->activeWorldID, 33);
  EXPECT_EQ(menu_->getLevelGrid()->getLevelCount(), 5);
}

TEST_F(DifficultyMenu, TheOneStrokeLevelSetsLeaveTheGridWorldAlone) {
  useRegistry({{1, 3}});
  openMenu();
  GameDB* db = GameDB::getInstance();
  const int gridWorld = db->activeWorldID;
  openGrid(1, 2);  // page 1 is the one-stroke mode
  EXPECT_EQ(heading(), "One Stroke");
  EXPECT_EQ(menu_->headings[2]->getString(), "Expert");
  EXPECT_EQ(OneStrokeLevels::getActiveWorldIndex(), 2);
  EXPECT_EQ(db->activeWorldID, gridWorld);
  EXPECT_EQ(db->titlePage, kOneStrokeMode);
}

// The back key walks back one screen at a time and is not the menu's on the pages; the close buttons do the
// same as the key.
TEST_F(DifficultyMenu, BackKeyAndCloseButtonsWalkBackOneScreen) {
  useRegistry({{1, 3}});
  openMenu();
  app_->pressBack();
  EXPECT_FALSE(backKeyUsed_) << "the pages leave the back key to the scene";

  for (bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "back key" : "close buttons");
    openGrid(kLoopsPage, 0);
    if (byKey) {
      app_->pressBack();
      EXPECT_TRUE(backKeyUsed_);
    } else {
      tapNode(menu_->gridCloseItem);
    }
    settle(60);
    EXPECT_FALSE(menu_->mapLayer->isVisible());
    EXPECT_TRUE(menu_->difficultyMenu->isEnabled());
    EXPECT_TRUE(menu_->difficultyCloseBar->isVisible());
    EXPECT_EQ(menu_->topLabelIndex, 1);

    if (byKey) {
      app_->pressBack();
      EXPECT_TRUE(backKeyUsed_);
    } else {
      tapNode(menu_->difficultyCloseItem);
    }
    settle(90);
    EXPECT_FALSE(menu_->difficultyMenu->isEnabled());
    EXPECT_TRUE(menu_->pageContainer->isVisible());
    EXPECT_TRUE(menu_->bottomBar->isVisible());
    EXPECT_FLOAT_EQ(menu_->pageContainer->getPositionY(), 0.0f);
    EXPECT_EQ(menu_->topLabelIndex, 0);
    app_->pressBack();
    EXPECT_FALSE(backKeyUsed_);
  }
}

// A page was tapped and the pages are sliding away, the difficulty menu not in yet: the back key changes the mind
// and brings the pages back, rather than passing for a back key on the pages (the exit screen).
TEST_F(DifficultyMenu, TheBackKeyWhileThePagesSlideAwayBringsThemBack) {
  useRegistry({{1, 3}});
  openMenu();
  arrowTo(kLoopsPage);
  tapNode(menu_->pages[menu_->pageView->getCurrentPageIndex()]);
  app_->step(3);
  ASSERT_FALSE(menu_->difficultyMenu->isEnabled()) << "the difficulty menu came in at once";
  app_->pressBack();
  EXPECT_TRUE(backKeyUsed_);
  settle(90);
  EXPECT_FALSE(menu_->difficultyMenu->isEnabled());
  EXPECT_TRUE(menu_->pageContainer->isVisible());
  EXPECT_FLOAT_EQ(menu_->pageContainer->getPositionY(), 0.0f);
  EXPECT_EQ(menu_->topLabelIndex, 0);
  app_->pressBack();
  EXPECT_FALSE(backKeyUsed_) << "on the pages again";
}

}  // namespace
