// The mode carousel: where it opens, wrapping around through the copy pages, and telling a tap from a scroll.
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefaults.h"
#include "engine/ui/PageView.h"
#include "game/data/GameDB.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"
#include "tests/game/menus/MenusTestSupport.h"

namespace {

class Carousel : public MenuTest {
 protected:
  int current() const { return menu_->pageView->getCurrentPageIndex(); }
  // The content moves left as the page number grows: with a view 640 wide, page 3 rests at -1920.
  float pageOffset(int page) const { return -menu_->pageView->getViewSize().width * static_cast<float>(page); }
  std::uint8_t dotOpacity(int page) const { return menu_->pageDots->getChildByTag(page)->getOpacity(); }
};

TEST_F(Carousel, FirstLaunchOpensOnTheOneStrokePageAndLaterLaunchesOnTheLastEnteredPage) {
  openMenu();
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(pageModes[current()], kOneStrokeMode);
  // The dot of the current page has opacity 170 and the others have 40; the tests below read the
  // carousel's state from these two values.
  EXPECT_EQ(dotOpacity(1), 170);
  EXPECT_EQ(dotOpacity(2), 40);

  arrowTo(4);
  enterCurrentPage();
  // Two things are kept: the page number in the settings and the page's mode in the database. The
  // default of -1 tells a missing entry from a stored page.
  EXPECT_EQ(tl::UserDefaults::getInstance().getIntegerForKey("gdb.t.ls", -1), 4);
  EXPECT_EQ(GameDB::getInstance()->titlePage, pageModes[4]);

  relaunch();
  openMenu();
  EXPECT_EQ(current(), 4);
  EXPECT_EQ(dotOpacity(4), 170);
}

TEST_F(Carousel, AStoredPageOutsideTheCarouselFallsBackToPageOne) {
  // Has to be written before openMenu, which picks the opening page. The value 40 lies beyond the
  // last page, 11.
  tl::UserDefaults::getInstance().setIntegerForKey("gdb.t.ls", 40);
  openMenu();
  EXPECT_EQ(current(), 1);
}

// Past either end the carousel shows the copy page and then, without visible movement, the real page it repeats.
struct WrapCase {
  const char* name;
  int startPage;
  bool byArrow;
  bool towardsLeft;  // the previous page comes in
  // Pages 1 to 10 are real; page 0 repeats page 10 and page 11 repeats page 1.
  int copyPage;
  int realPage;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class CarouselWrap : public Carousel, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(CarouselWrap, LandsOnTheRealPageAfterTheCopy) {
  const WrapCase& c = GetParam();
  openMenu();
  menu_->pageView->setCurrentPageIndex(c.startPage);
  const float midY = 0.5f * tl::Director::getInstance().getVisibleSize().height;
  if (c.byArrow) {
    tapNode(c.towardsLeft ? menu_->arrowLeft : menu_->arrowRight);
  } else {
    // Dragging to the right brings in the previous page: with a width of 640 the finger goes from
    // 160 to 480, and the other way round for the next page.
    const float width = menu_->pageView->getViewSize().width;
    // Across the page, clear of the arrows: the page view scrolls and the page is not entered.
    const float x0 = c.towardsLeft ? 0.25f * width : 0.75f * width;
    const float x1 = c.towardsLeft ? 0.75f * width : 0.25f * width;
    app_->drag({x0, midY}, {x1, midY}, 12);
  }
  // Checked before any further waiting, because the copy page is current just until the carousel
  // swaps in the real one.
  EXPECT_EQ(current(), c.copyPage);
  ASSERT_TRUE(app_->runUntil(60, [&] { return current() == c.realPage; }));
  // Lets any remaining movement end, so that the checks below see the resting state and a second
  // jump would show.
  settle(30);
  EXPECT_EQ(current(), c.realPage);
  EXPECT_FLOAT_EQ(menu_->pageView->getContentOffset().x, pageOffset(c.realPage));
  EXPECT_EQ(dotOpacity(c.realPage), 170);
  EXPECT_EQ(dotOpacity(c.copyPage), 40);
  EXPECT_TRUE(menu_->pageContainer->isVisible()) << "scrolling enters no mode";
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(BothEnds, CarouselWrap,
                         ::testing::Values(WrapCase{"LeftArrowOnPageOne", 1, true, true, 0, 10},
                                           WrapCase{"RightArrowOnPageTen", 10, true, false, 11, 1},
                                           WrapCase{"DragPastPageOne", 1, false, true, 0, 10},
                                           WrapCase{"DragPastPageTen", 10, false, false, 11, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Carousel, ArrowsStepOnePageAndTheDotsFollow) {
  openMenu();
  tapNode(menu_->arrowRight);
  settle(40);
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(dotOpacity(2), 170);
  EXPECT_EQ(dotOpacity(1), 40);
  tapNode(menu_->arrowLeft);
  settle(40);
  EXPECT_EQ(current(), 1);
}

TEST_F(Carousel, ATouchThatTravelsFartherThanTheSlopScrollsInsteadOfEnteringTheMode) {
  openMenu();
  tl::Node* page = menu_->pages[current()];
  // Taken in world space, so the same point serves for the menu opened after the relaunch as well.
  const tl::Vec2 centre = page->convertToWorldSpace(tl::Vec2(page->getContentSize().width / 2, 300));
  // 40 points: still a tap, the mode opens.
  app_->drag(centre, centre + tl::Vec2(0, 40), 4);
  // The difficulty menu being enabled is the sign that the tap entered the mode.
  EXPECT_TRUE(app_->runUntil(90, [&] { return menu_->difficultyMenu->isEnabled(); }));

  relaunch();
  openMenu();
  page = menu_->pages[current()];
  app_->drag(centre, centre + tl::Vec2(0, 120), 8);
  // Waits as generously as the tap above was allowed, so that a mode opening late would still be
  // caught.
  settle(90);
  EXPECT_FALSE(menu_->difficultyMenu->isEnabled());
  EXPECT_TRUE(menu_->pageContainer->isVisible());
}

TEST_F(Carousel, CopyPagesEnterNoMode) {
  openMenu();
  // Sets the copy page directly, without the scroll that would normally lead there, and taps it
  // before the carousel has moved on.
  menu_->pageView->setCurrentPageIndex(0);
  settle(2);
  tapNode(menu_->pages[0]);
  settle(60);
  EXPECT_FALSE(menu_->difficultyMenu->isEnabled());
  EXPECT_EQ(current(), 10) << "the fix-up still runs";
}

}  // namespace
