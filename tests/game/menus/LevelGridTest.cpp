// The level grid: its geometry, press versus scroll, culling, the grow-in, done marks and starting a level.
#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/ui/PageView.h"
#include "game/data/ColorTables.h"
#include "game/data/GameDB.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleSubmenu.h"
#include "game/menus/TitleSubmenuItem.h"
#include "tests/game/menus/MenusTestSupport.h"

namespace {

constexpr int kLoopsPage = 3;  // mode 5, worlds 1-4

class LevelGrid : public MenuTest {
 protected:
  // Loops at Beginner with `levels` levels (Medium gets 4, for switching).
  void openLoops(int levels) {
    // World 1 is the Beginner set and world 2 the Medium set, so a tap on the second difficulty
    // has levels to show.
    useRegistry({{1, levels}, {2, 4}});
    openMenu();
    openGrid(kLoopsPage, 0);
    // The grid goes into a member because ASSERT_NE needs a function that returns nothing.
    grid_ = menu_->getLevelGrid();
    ASSERT_NE(grid_, nullptr);
  }
  tl::Vec2 centreOnScreen(int i) const {
    // restPosition is used, not the current position, because a pressed button sits 6 lower. It is
    // in the parent's space, so the parent converts it.
    TitleSubmenuItem* item = levelButton(i);
    return item->getParent()->convertToWorldSpace(item->restPosition);
  }
  float moveThreshold() const { return grid_->getMoveThreshold(); }

  TitleSubmenu* grid_ = nullptr;
};

TEST_F(LevelGrid, TwentyThreeLevelsFillFiveRowsFiveToARow) {
  // Four full rows of five and a last row of three: level 22 = 4 * 5 + 2 ends in column 2.
  openLoops(23);
  const float s = grid_->getButtonSize();
  const float g = grid_->getGap();
  const float width = tl::Director::getInstance().getVisibleSize().width;
  EXPECT_FLOAT_EQ(s, 180.0f);
  // Five columns have six gaps: one at each edge and four between the buttons.
  EXPECT_NEAR(g, (width - 5 * s) / 6, 1e-3);
  // Five rows and six gaps, with the top bar's height added, since the first row starts below the
  // bar.
  EXPECT_NEAR(grid_->getContentSize().height, g + 5 * (s + g) + menu_->getTopBarHeight(), 1e-3);
  struct Cell {
    int level;
    int column;
    int row;
  };
  // The corners of the layout: the first row's two ends, the step to the next row, and both ends
  // of the short last row.
  for (const Cell& c : {Cell{0, 0, 0}, Cell{4, 4, 0}, Cell{5, 0, 1}, Cell{20, 0, 4}, Cell{22, 2, 4}}) {
    SCOPED_TRACE(c.level);
    TitleSubmenuItem* item = levelButton(c.level);
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->restPosition.x, g + (s + g) * static_cast<float>(c.column) + s / 2, 1e-3);
    // y grows upwards, so row 0 has the largest y. Row 4 is centred at (s + g) - s / 2 = g + s /
    // 2, one gap above the bottom edge.
    EXPECT_NEAR(item->restPosition.y, static_cast<float>(5 - c.row) * (s + g) - s / 2, 1e-3);
    EXPECT_EQ(levelNumber(c.level)->getString(), std::to_string(c.level + 1));
  }
  // 23 is the first index past the end, and both lookups must answer null for it.
  EXPECT_EQ(levelButton(23), nullptr);
  EXPECT_EQ(grid_->getMenuItemForIndex(23).item, nullptr);
  // The first row sits just under the top bar.
  const float topBarBottom = tl::Director::getInstance().getVisibleSize().height - menu_->getTopBarHeight();
  EXPECT_NEAR(centreOnScreen(0).y + s / 2, topBarBottom - g, 1.0f);
}

// A tall phone is narrower than the design: five buttons of the design size would overlap and run off the edge.
class LevelGridOnATallPhone : public LevelGrid {
 protected:
  // Set in the constructor, because SetUp opens the app with these options before the test body
  // runs.
  LevelGridOnATallPhone() {
    surface_.width = 540;
    surface_.height = 1170;
  }
};

TEST_F(LevelGridOnATallPhone, ButtonsShrinkToFitTheWidthWithGapsBetween) {
  openLoops(10);
  const float width = tl::Director::getInstance().getVisibleSize().width;
  // Makes sure the case is the narrow one: with room for five buttons of 180 the test would show
  // nothing about shrinking.
  ASSERT_LT(width, 5 * 180.0f);
  const float s = grid_->getButtonSize();
  EXPECT_GT(grid_->getGap(), 0.0f);
  for (int column = 0; column < 5; ++column) {
    const float x = centreOnScreen(column).x;
    EXPECT_GE(x - s / 2, 0.0f);
    EXPECT_LE(x + s / 2, width);
    if (column > 0) {
      // Neighbouring centres further apart than one button's width leave a gap between the two
      // edges.
      EXPECT_GT(x - centreOnScreen(column - 1).x, s);
    }
  }
}

// A desktop window is about three design widths wide: the columns keep to a centred square's width, so that the
// rows stay close enough for several to show at once.
class LevelGridOnAWideScreen : public LevelGrid {
 protected:
  LevelGridOnAWideScreen() {
    surface_.width = 1280;
    surface_.height = 720;
  }
};

TEST_F(LevelGridOnAWideScreen, ColumnsSpreadOverACentredSquareAndFourRowsShow) {
  openLoops(40);
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  ASSERT_GT(visible.width, 1.5f * visible.height);
  const float s = grid_->getButtonSize();
  const float g = grid_->getGap();
  EXPECT_FLOAT_EQ(s, 180.0f);
  // The gap comes from the visible height, the side of the square, and not from the width.
  EXPECT_NEAR(g, (visible.height - 5 * s) / 6, 1e-3);
  // Column 2 is the middle one of five, so it must sit on the screen's centre line.
  EXPECT_NEAR(centreOnScreen(2).x, visible.width / 2, 0.5f);
  // The square starts at half the width left over, and the first button one gap further in.
  EXPECT_NEAR(centreOnScreen(0).x - s / 2, (visible.width - visible.height) / 2 + g, 0.5f);
  // One row takes s + g of height, so the quotient is the number of rows in view.
  EXPECT_GE(grid_->getViewSize().height / (s + g), 4.0f);
}

TEST_F(LevelGrid, AFingerThatStartsScrollingReleasesTheButtonAndStartsNothing) {
  openLoops(40);
  // Kept from before the touch: once the content scrolls, asking again would give another point.
  const tl::Vec2 at = centreOnScreen(7);
  app_->touchBegan(at);
  ASSERT_EQ(grid_->getPressedItem(), levelButton(7));
  EXPECT_FLOAT_EQ(levelButton(7)->getPositionY(), levelButton(7)->restPosition.y - 6);
  EXPECT_FALSE(levelButton(7)->getChildByTag(TitleSubmenuItem::kShadowTag)->isVisible());

  // Below the scroll view's threshold the press holds.
  app_->touchMoved(at + tl::Vec2(0, 0.5f * moveThreshold()));
  app_->step();
  EXPECT_EQ(grid_->getPressedItem(), levelButton(7));
  // The press must be dropped during the move, before the finger lifts.
  app_->touchMoved(at + tl::Vec2(0, 3 * moveThreshold()));
  app_->step();
  EXPECT_EQ(grid_->getPressedItem(), nullptr);
  EXPECT_FLOAT_EQ(levelButton(7)->getPositionY(), levelButton(7)->restPosition.y);
  EXPECT_TRUE(levelButton(7)->getChildByTag(TitleSubmenuItem::kShadowTag)->isVisible());
  app_->touchEnded(at + tl::Vec2(0, 3 * moveThreshold()));
  // A level start would turn the grid's touches off and take the menu away within these frames.
  settle(60);
  EXPECT_EQ(TitleMenu::getSharedInstance(), menu_);
  EXPECT_TRUE(grid_->isTouchEnabled());
}

TEST_F(LevelGrid, ATapInAGapStartsNothing) {
  openLoops(10);
  // Halfway between two neighbouring centres is the middle of the gap.
  const tl::Vec2 between = (centreOnScreen(0) + centreOnScreen(1)) * 0.5f;
  app_->touchBegan(between);
  EXPECT_EQ(grid_->getPressedItem(), nullptr);
  app_->touchEnded(between);
  settle(60);
  EXPECT_EQ(TitleMenu::getSharedInstance(), menu_);
}

TEST_F(LevelGrid, ATapStartsTheLevelAndTheMenuShrinksAwayAndRemovesItself) {
  openLoops(10);
  GameDB* db = GameDB::getInstance();
  // Map ids count from 0, so this is the button that shows 7.
  app_->tap(centreOnScreen(6));
  app_->step();
  EXPECT_EQ(db->activeMapID, 6);
  EXPECT_FALSE(grid_->isTouchEnabled()) << "one level start per tap";
  EXPECT_LT(levelButton(0)->getScaleY(), 1.0f) << "the buttons shrink";
  ASSERT_TRUE(app_->runUntil(120, [&] { return TitleMenu::getSharedInstance() == nullptr; }));
  app_->step();
  EXPECT_TRUE(gameLayer_->getChildren().empty()) << "the menu removed itself from the game scene";
}

// While the grid shrinks away, nothing may change the selection under the level that is loading: a back key,
// the bar's close button and a tap on another level set in that time are swallowed.
TEST_F(LevelGrid, ALeavingMenuIgnoresTheBackKeyAndTaps) {
  openLoops(10);
  GameDB* db = GameDB::getInstance();
  const int world = db->activeWorldID;
  app_->tap(centreOnScreen(3));
  app_->step(2);
  ASSERT_NE(TitleMenu::getSharedInstance(), nullptr) << "still shrinking";
  app_->pressBack();
  EXPECT_TRUE(backKeyUsed_) << "the key is swallowed, not passed on to the exit screen";
  app_->step(2);
  tapNode(menu_->gridCloseItem);
  app_->step(2);
  // Had this tap counted, the active world would be 2 instead of 1. The tap after it would have
  // made the active map 1 instead of 3.
  app_->tap(menu_->difficultyItems[1]->getParent()->convertToWorldSpace(menu_->difficultyItems[1]->getPosition()));
  app_->tap(centreOnScreen(1));
  ASSERT_TRUE(app_->runUntil(120, [&] { return TitleMenu::getSharedInstance() == nullptr; }));
  EXPECT_EQ(db->activeWorldID, world);
  EXPECT_EQ(db->activeMapID, 3);
}

TEST_F(LevelGrid, ATapDuringTheGrowInFinishesItAndIsHandled) {
  openLoops(10);
  // openGrid has already waited out the first grow-in, so going back and choosing the same set
  // again plays a new one.
  app_->pressBack();
  settle(60);
  tapNode(menu_->difficultyItems[0]);
  app_->step(3);  // the buttons are still growing in
  ASSERT_GT(levelButton(9)->getNumberOfRunningActions(), 0u);
  // One touch does both: it ends the running actions at full scale and presses the button.
  app_->touchBegan(centreOnScreen(9));
  EXPECT_EQ(levelButton(9)->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(levelButton(9)->getScaleY(), 1.0f);
  EXPECT_EQ(grid_->getPressedItem(), levelButton(9));
  app_->touchEnded(centreOnScreen(9));
  app_->step(2);
  EXPECT_EQ(GameDB::getInstance()->activeMapID, 9);
}

TEST_F(LevelGrid, ButtonsFarOutsideTheViewAreHiddenAndShowAgainWhenScrolledIn) {
  openLoops(120);
  EXPECT_TRUE(levelButton(0)->isVisible());
  EXPECT_FALSE(levelButton(119)->isVisible());
  EXPECT_FALSE(levelNumber(119)->isVisible());
  // No frame runs before the checks, so the hiding and showing must happen within this call.
  grid_->setContentOffset(grid_->maxContainerOffset());  // the last rows at the bottom of the view
  EXPECT_TRUE(levelButton(119)->isVisible());
  EXPECT_TRUE(levelNumber(119)->isVisible());
  EXPECT_FALSE(levelButton(0)->isVisible());
}

TEST_F(LevelGrid, DoneLevelsWearTheModesPageColour) {
  useRegistry({{1, 6}, {2, 4}});
  openMenu();
  // Marked before the grid opens, so that the grid is built with the mark in place.
  markDone(1, 2);
  openGrid(kLoopsPage, 0);
  const tl::Color3B page = pageColorFor(true, 5);
  EXPECT_EQ(levelButton(2)->getColor(), page);
  EXPECT_EQ(levelNumber(2)->getColor(), tl::Color3B(239, 235, 218));
  auto* shadow = levelButton(2)->getChildByTag(TitleSubmenuItem::kShadowTag);
  // Each channel is nine tenths of the page colour, cut down to a whole number: 239 would give
  // 215.1 and so 215.
  EXPECT_EQ(shadow->getColor(),
            tl::Color3B(static_cast<std::uint8_t>(page.r * 0.9f), static_cast<std::uint8_t>(page.g * 0.9f),
                        static_cast<std::uint8_t>(page.b * 0.9f)));
  // The next level is not done and keeps the plain colours, so the mark reaches its own button
  // alone.
  EXPECT_EQ(levelButton(3)->getColor(), tl::Color3B(222, 215, 198));
  EXPECT_EQ(levelNumber(3)->getColor(), tl::Color3B(96, 89, 82));
}

}  // namespace
