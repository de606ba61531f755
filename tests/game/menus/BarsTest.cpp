// The bars: the lights switch recolours the whole menu at once, the leaderboards button asks the host, and the
// bars rise above the ad banner once the host reports its height.
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/PageView.h"
#include "game/data/GameDB.h"
#include "game/host/QVInterface.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"
#include "game/menus/TitleSubmenu.h"
#include "tests/game/menus/MenusTestSupport.h"

namespace {

// Registry entries and host handlers are set before openMenu, so that the menu finds them when it
// is built.
class Bars : public MenuTest {
 protected:
  static bool shows(tl::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<tl::Sprite*>(node);
    // Compares the frame objects themselves: the sprite must use the very frame the cache holds
    // under that name. A null node or one that is not a sprite gives false.
    return sprite && sprite->getSpriteFrame() == tl::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
  }
};

TEST_F(Bars, TheLightsSwitchRecoloursTheWholeMenuBothWays) {
  useRegistry({{1, 3}});
  openMenu();
  GameDB* db = GameDB::getInstance();
  // The test relies on starting in the light theme, because the first pass switches to dark and
  // the second switches back.
  ASSERT_TRUE(db->lightsOn);
  ASSERT_TRUE(menu_->lightsOnItem->isVisible());
  // The current page's tag is its mode, which pageFrameName needs to name the expected frames.
  tl::Node* page = menu_->pages[menu_->pageView->getCurrentPageIndex()];
  const int mode = page->getTag();

  struct Look {
    bool lightsOn;
    tl::Color3B background;
    const char* topBar;
    tl::Color3B dots;
  };
  for (const Look& look : {Look{false, {48, 51, 53}, "menuTopBarDark.png", {255, 255, 255}},
                           Look{true, {239, 235, 218}, "menuTopBarBright.png", {0, 0, 0}}}) {
    SCOPED_TRACE(look.lightsOn ? "to light" : "to dark");
    // The visible item stands for the present state, so going dark means tapping lightsOnItem and
    // going light means tapping lightsOffItem.
    tapNode(look.lightsOn ? menu_->lightsOffItem : menu_->lightsOnItem);
    EXPECT_EQ(db->lightsOn, look.lightsOn);
    EXPECT_EQ(menu_->lightsOnItem->isVisible(), look.lightsOn);
    EXPECT_EQ(menu_->lightsOffItem->isVisible(), !look.lightsOn);
    EXPECT_EQ(menu_->getColor(), look.background);
    EXPECT_TRUE(shows(menu_->topBar, look.topBar));
    EXPECT_EQ(menu_->pageDots->getChildByTag(3)->getColor(), look.dots);
    // The last argument picks the piece of the page: 2 for the middle and 1 for the cap.
    EXPECT_TRUE(shows(page->getChildByTag(TitleMenu::kPageMiddleTag), pageFrameName(mode, look.lightsOn, 2)));
    EXPECT_TRUE(shows(page->getChildByTag(TitleMenu::kPageCapTag), pageFrameName(mode, look.lightsOn, 1)));
    EXPECT_TRUE(
        shows(menu_->optionsItem->getNormalImage(), look.lightsOn ? "titleOptionsBright.png" : "titleOptionsDark.png"));
  }
}

TEST_F(Bars, TheLeaderboardsButtonAsksTheHost) {
  openMenu();
  tapNode(menu_->leaderboardsItem);
  EXPECT_EQ(host_->callCount("callShowLeaderboards"), 1);
}

TEST_F(Bars, TheBarsRiseAboveTheBannerOnceItsHeightIsKnown) {
  useRegistry({{1, 3}});
  int banner = 0;
  // The handler captures the variable by reference, so assigning `banner` later changes the host's
  // answer without a new handler.
  host_->handle(QVInterface::kHostClass, "getBannerHeight", "()I",
                [&banner](const std::vector<int>&) { return banner; });
  openMenu();
  // Opens a grid so that there is one to move when the banner height arrives.
  openGrid(3, 0);
  settle(10);
  EXPECT_FLOAT_EQ(menu_->gridCloseBar->getPositionY(), 0.0f) << "no banner yet: the bars stay at the edge";
  EXPECT_TRUE(menu_->isScheduled(TitleMenu::kBannerKey)) << "and the menu keeps asking";

  banner = 150;
  settle(2);
  // The bars of the other screens have to rise too, although the grid's bar is the one in use, so
  // that they are in place when the player goes back.
  for (tl::Node* bar : {static_cast<tl::Node*>(menu_->bottomBar), static_cast<tl::Node*>(menu_->gridCloseBar),
                        static_cast<tl::Node*>(menu_->difficultyCloseBar)}) {
    EXPECT_FLOAT_EQ(bar->getPositionY(), 150.0f);
  }
  TitleSubmenu* grid = menu_->getLevelGrid();
  // The grid starts on top of its close bar: with a bar 100 high it would stand at 150 + 100 =
  // 250.
  const float gridBottom = 150.0f + menu_->gridCloseBar->getContentSize().height;
  EXPECT_FLOAT_EQ(grid->getPositionY(), gridBottom);
  // Once a height is known the menu stops asking.
  EXPECT_FALSE(menu_->isScheduled(TitleMenu::kBannerKey));
}

}  // namespace
