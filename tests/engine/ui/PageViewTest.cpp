/*
 * Drives a pager of three pages with simulated touches in a headless app and checks the page
 * index, the content offset, the reported turns and the colour on screen. The page at index i
 * rests at offset -600 * i, and as each page has its own colour, one pixel tells which is shown. A
 * swipe settles the index when the finger lifts, while the content glides there over later frames,
 * so offset and pixel are checked after that.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/PageView.h"
#include "tests/harness/HeadlessApp.h"

using namespace tl;

namespace {

const Color4B kPageColours[3] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255)};

// Three 600 x 400 pages (red, green, blue) in a pager at (180, 600).
class PageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.isOpen());
    Scene* scene = Scene::create();
    pager = PageView::create();
    pager->setContentSize(Size(600, 400));
    pager->setPosition(180, 600);
    for (const Color4B& colour : kPageColours) pager->addPage(LayerColor::create(colour, 600, 400));
    // The index read here is already that of the new page: the swipe test expects the list 1, 2,
    // 1, 2.
    pager->addEventListener([this](PageView* view, PageView::EventType type) {
      EXPECT_EQ(type, PageView::EventType::TURNING);
      turns.push_back(view->getCurrentPageIndex());
    });
    scene->addChild(pager);
    app.runScene(scene);
  }

  // Drags horizontally by `dx` in `moves` moves a frame apart; `rest` still frames before lifting.
  void swipe(float dx, int moves, int rest) {
    // The centre of the pager, which spans 180 to 780 across and 600 to 1000 upwards.
    const Vec2 from(480, 800);
    app.touchBegan(from);
    for (int i = 1; i <= moves; ++i) {
      app.step(1);
      app.touchMoved(from + Vec2(dx * i / moves, 0));
    }
    // Still frames before the lift take the speed out of the swipe, so that distance alone
    // decides; with rest at 0 the finger lifts right after its last move and the swipe counts as
    // quick.
    app.step(rest);
    app.touchEnded(from + Vec2(dx, 0));
  }
  bool settle() {
    return app.runUntil(60, [&] { return !pager->isScrolling(); });
  }
  Color4B shown() { return app.pixelAt(Vec2(480, 800)); }

  test::HeadlessApp app;
  PageView* pager = nullptr;
  std::vector<int> turns;
};

}  // namespace

TEST_F(PageViewTest, PagesLieSideBySideOneViewWideEach) {
  EXPECT_EQ(pager->getPageCount(), 3);
  EXPECT_EQ(pager->getContentSize(), Size(600, 400));
  // Three pages of 600 make 1800, and the page at index 2 starts at 2 * 600 = 1200.
  EXPECT_EQ(pager->getContainer()->getContentSize(), Size(1800, 400));
  EXPECT_EQ(pager->getPage(2)->getPosition(), Vec2(1200, 0));
  EXPECT_EQ(pager->getPage(3), nullptr);
  EXPECT_EQ(shown(), kPageColours[0]);
  EXPECT_EQ(app.pixelAt(Vec2(800, 800)), Color4B(0, 0, 0, 255));  // page 1 is clipped away
}

TEST_F(PageViewTest, ASwipeTurnsAPageWhenItGoesPastHalfwayOrIsQuick) {
  struct Case {
    const char* what;
    float dx;
    int moves;
    int rest;
    int page;
  };
  // clang-format off
  const Case cases[] = {
      {"slow, a third of a page", -200, 10, 10, 0},
      {"slow, past halfway", -400, 10, 10, 1},
      {"quick, a third of a page", -200, 4, 0, 2},
      {"slow back past halfway", 400, 10, 10, 1},
      {"quick past the last page", -900, 4, 0, 2},
      {"quick past the last page again", -400, 4, 0, 2},
  };
  // clang-format on
  int expectedTurns = 0;
  int before = 0;
  // The cases build on each other, each starting from the page where the one before ended, so
  // their order matters. The quick 200-point swipe leads from page 1 to 2, and the later one of
  // 900 points also stops at 2, the last page.
  for (const Case& c : cases) {
    swipe(c.dx, c.moves, c.rest);
    EXPECT_EQ(pager->getCurrentPageIndex(), c.page) << c.what;
    // A swipe that falls back to the page it started from is no turn, so six swipes report four.
    if (c.page != before) ++expectedTurns;
    EXPECT_EQ(static_cast<int>(turns.size()), expectedTurns) << c.what;
    ASSERT_TRUE(settle()) << c.what;
    EXPECT_FLOAT_EQ(pager->getContentOffset().x, -600.0f * c.page) << c.what;
    EXPECT_EQ(shown(), kPageColours[c.page]) << c.what;
    before = c.page;
  }
  EXPECT_EQ(turns, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(PageViewTest, PagesChangedInCodeAreNotReportedAsTurns) {
  pager->scrollToPage(2, 0.5f);
  // The index takes the target at once while the offset still travels. At 60 frames a second half
  // a second is 30 frames, so the scroll is under way after 10 and over after 35.
  EXPECT_EQ(pager->getCurrentPageIndex(), 2);
  app.step(10);
  EXPECT_GT(pager->getContentOffset().x, -1200.0f);
  app.step(25);
  EXPECT_FLOAT_EQ(pager->getContentOffset().x, -1200.0f);
  pager->setCurrentPageIndex(0);
  EXPECT_FLOAT_EQ(pager->getContentOffset().x, 0.0f);
  pager->setCurrentPageIndex(7);  // out of range: the last page
  EXPECT_EQ(pager->getCurrentPageIndex(), 2);
  EXPECT_TRUE(turns.empty());
}

TEST_F(PageViewTest, SwipingPastTheFirstPageBouncesBack) {
  swipe(300, 10, 10);
  // A positive offset means that the first page has been pulled to the right of its resting place
  // at 0.
  EXPECT_GT(pager->getContentOffset().x, 0.0f);
  ASSERT_TRUE(settle());
  EXPECT_FLOAT_EQ(pager->getContentOffset().x, 0.0f);
  EXPECT_EQ(pager->getCurrentPageIndex(), 0);
  EXPECT_TRUE(turns.empty());
}

TEST_F(PageViewTest, ADisabledPagerIgnoresSwipes) {
  pager->setEnabled(false);
  swipe(-400, 10, 10);
  app.step(30);
  EXPECT_EQ(pager->getCurrentPageIndex(), 0);
  EXPECT_FLOAT_EQ(pager->getContentOffset().x, 0.0f);
  pager->setEnabled(true);
  swipe(-400, 10, 10);
  EXPECT_EQ(pager->getCurrentPageIndex(), 1);
  ASSERT_TRUE(settle());

  // Disabled in the middle of a swipe, the pager settles on the nearest page.
  app.touchBegan(Vec2(480, 800));
  // This move of 40 points starts the scroll, and the next goes 340 further, more than half a page
  // of 600, so from page 1 the nearest page is 2.
  app.touchMoved(Vec2(440, 800));
  app.touchMoved(Vec2(100, 800));
  pager->setEnabled(false);
  app.touchEnded(Vec2(100, 800));
  ASSERT_TRUE(settle());
  EXPECT_EQ(pager->getCurrentPageIndex(), 2);
  EXPECT_FLOAT_EQ(pager->getContentOffset().x, -1200.0f);
}

TEST_F(PageViewTest, RemovingPagesKeepsTheCurrentPageInRange) {
  pager->setCurrentPageIndex(2);
  // The current page is the one removed, so the index drops to the new last page and the offset
  // follows without any frame being stepped.
  pager->removePageAtIndex(2);
  EXPECT_EQ(pager->getCurrentPageIndex(), 1);
  EXPECT_FLOAT_EQ(pager->getContentOffset().x, -600.0f);
  pager->removeAllPages();
  EXPECT_EQ(pager->getPageCount(), 0);
  swipe(-400, 10, 10);  // nothing to turn to
  ASSERT_TRUE(settle());
  EXPECT_TRUE(turns.empty());
}
