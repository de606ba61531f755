// The mode carousel: pages with their progress, page dots, arrows, page touches, and the fix-up that turns the
// copy pages at either end into the real page they repeat.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/PageView.h"
#include "game/data/GameDB.h"
#include "game/menus/LevelSetProgress.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"

namespace {

constexpr int kPageContainerZ = 980;
constexpr int kArrowMenuZ = 999999;
constexpr float kDotScale = 0.45f;
constexpr std::uint8_t kDotOn = 170;
constexpr std::uint8_t kDotOff = 40;
constexpr float kDotFadeSeconds = 0.1f;
constexpr float kArrowScrollSeconds = 0.5f;
constexpr float kArrowBob = 15.0f;
constexpr float kArrowPressDrop = 8.0f;
constexpr float kPageArrowGap = 12.0f;
constexpr float kPageFixUpDelay = 0.4f;
constexpr float kLeaveSeconds = 0.66f;
constexpr float kReturnSeconds = 1.0f;
constexpr float kTitleFontSize = 72.0f;
constexpr float kCountFontSize = 60.0f;
const tl::Color3B kProgressBarColor{236, 232, 214};

// Half-open in world space (left and bottom edges inside, right and top outside), so that two pages side by side
// never both claim a touch on their common edge.
bool pageContains(const tl::Node* page, const tl::Vec2& world) {
  // The transform takes in the scroll offset and the scale from placePage. For pages spanning 100
  // to 500 and 500 to 900, a touch at x 500 belongs to the second.
  const tl::Rect r = page->getNodeToWorldTransform().apply(
      tl::Rect(0, 0, page->getContentSize().width, page->getContentSize().height));
  return world.x >= r.getMinX() && world.x < r.getMaxX() && world.y >= r.getMinY() && world.y < r.getMaxY();
}

// An arrow item's image: the arrow centred in a touch area three arrows wide and four high.
tl::Node* arrowImage(tl::Sprite* arrow, float drop) {
  // An arrow of 40 by 60 gets an area of 120 by 240 with the arrow at (60, 120). The drop lowers
  // the whole pressed image a little.
  const tl::Size a = arrow->getContentSize();
  tl::Layer* area = tl::Layer::create();
  area->setContentSize(tl::Size(3 * a.width, 4 * a.height));
  area->setPosition(0, -drop);
  arrow->setPosition(1.5f * a.width, 2 * a.height);
  area->addChild(arrow);
  return area;
}

}  // namespace

// Page view, dots and arrows share one container, so the carousel can slide away and return as a
// unit. The bottom bar must exist already, because the view is raised by twice its height;
// buildPages takes that offset out again.
void TitleMenu::buildPageContainer() {
  const tl::Size size = getContentSize();
  pageContainer = tl::Node::create();
  pageContainer->setPosition(0, 0);
  addChild(pageContainer, kPageContainerZ);
  pageView = tl::PageView::create();
  pageView->setContentSize(size);
  pageView->setPosition(0, 2 * bottomBar->getContentSize().height);
  pageContainer->addChild(pageView);
  pageDots = tl::Node::create();
  pageContainer->addChild(pageDots);
}

// Sprites 0 and 1 are the left arrow's normal and pressed images, 2 and 3 the right one's. They
// stay in arrowSprites so that updateAllColors can tint them and placePage can measure them.
void TitleMenu::buildArrows() {
  for (int i = 0; i < 4; ++i) {
    arrowSprites[i] = tl::Sprite::createWithSpriteFrameName("arrow.png");
    arrowSprites[i]->setFlippedX(i >= 2);  // the frame points left
  }
  arrowLeft = tl::MenuItemSprite::create(arrowImage(arrowSprites[0], 0), arrowImage(arrowSprites[1], kArrowPressDrop),
                                         [this](tl::Ref*) { onArrow(true); });
  arrowRight = tl::MenuItemSprite::create(arrowImage(arrowSprites[2], 0), arrowImage(arrowSprites[3], kArrowPressDrop),
                                          [this](tl::Ref*) { onArrow(false); });
  // Anchored at the outer edges, so the large touch areas extend into the screen rather than past
  // it.
  arrowLeft->setAnchorPoint(tl::Vec2(0, 0.5f));
  arrowRight->setAnchorPoint(tl::Vec2(1, 0.5f));
  placeArrows();
  tl::Menu* menu = tl::Menu::create({arrowLeft, arrowRight});
  menu->setPosition(0, 0);
  pageContainer->addChild(menu, kArrowMenuZ);
}

// Can be called again, for instance after a size change: the old bobbing is stopped and the
// positions reset first, since a second endless action would add its movement to the first.
void TitleMenu::placeArrows() {
  const tl::Size size = getContentSize();
  arrowLeft->stopAllActions();
  arrowRight->stopAllActions();
  arrowLeft->setPosition(0, size.height / 2);
  arrowRight->setPosition(size.width, size.height / 2);
  auto bob = [](float dx) {
    return tl::RepeatForever::create(
        tl::Sequence::create({tl::MoveBy::create(1.0f, tl::Vec2(dx, 0)), tl::MoveBy::create(1.0f, tl::Vec2(-dx, 0))}));
  };
  // Opposite signs make both arrows move 15 points inwards and back, so neither leaves its edge.
  arrowLeft->runAction(bob(kArrowBob));
  arrowRight->runAction(bob(-kArrowBob));
}

// Centres the page and scales it to fit. The view's own x is subtracted because the page is placed
// inside the view, not on the screen.
void TitleMenu::placePage(tl::Node* page) {
  const float width = getContentSize().width;
  const float pageWidth = page->getContentSize().width;
  page->setPositionX(width / 2 - pageWidth / 2 - pageView->getPositionX());
  // The arrows reach two arrow widths and their bob in from the edges; a page wider than the room between them
  // (a 20:9 phone is 768 points wide) would lie under them, so it shrinks about its centre to leave a gap.
  const float arrowWidth = arrowSprites[0] ? arrowSprites[0]->getContentSize().width : 0.0f;
  // With a width of 768 and an arrow of 40 the room is 768 - 2 * (80 + 15 + 12) = 554, so a page
  // 600 wide is scaled to about 0.92.
  const float room = width - 2 * (2 * arrowWidth + kArrowBob + kPageArrowGap);
  // Pages are never enlarged, and a zero page width or no room left falls back to full size
  // instead of a zero or negative scale.
  page->setScale(pageWidth > 0.0f && room > 0.0f ? std::min(1.0f, room / pageWidth) : 1.0f);
}

// Makes a dot, a widget and a page for each entry of pageModes. The first and last entries are the
// copies used for wrapping round. Build the arrows first, or placePage counts their width as zero
// and leaves less space for them.
void TitleMenu::buildPages() {
  const tl::Size size = getContentSize();
  float dotWidth = 0.0f;
  for (int i = 0; i < kTitlePageCount; ++i) {
    const int mode = pageModes[i];
    const TitleMode& info = titleModeFor(mode);
    const LevelSetProgress progress = modeProgress(mode);

    tl::Sprite* dot = tl::Sprite::createWithSpriteFrameName("DotConnectDotTop.png");
    dotWidth = dot->getContentSize().width;
    dot->setScale(kDotScale);
    dot->setColor(tl::Color3B::BLACK);
    dot->setAnchorPoint(tl::Vec2(0, 0.5f));
    // Dots are spaced at twice their drawn width: one 40 wide is drawn 18 wide, so the next starts
    // 36 further on.
    dot->setPosition(dotWidth * kDotScale * 2 * static_cast<float>(i), 0);
    dot->setOpacity(i == 0 ? kDotOn : kDotOff);
    // The copy pages have dots too, which keeps dot tags equal to page indices, but these two stay
    // hidden.
    dot->setVisible(i != 0 && i != kTitlePageCount - 1);
    pageDots->addChild(dot, 0, i);

    tl::Node* widget = tl::Node::create();
    widget->setContentSize(size);
    widget->setTag(mode);
    tl::Node* page =
        createPage(info.title, progress.done, progress.total, tl::Sprite::createWithSpriteFrameName(info.icon), mode);
    // The view sits above the bottom of the screen, so its y is taken off to centre the page on
    // the screen itself.
    page->setPositionY(size.height / 2 - page->getContentSize().height / 2 - pageView->getPositionY());
    placePage(page);
    // An empty node whose position holds the start of a touch; listenToPage looks it up by tag and
    // needs it to be there.
    page->addChild(tl::Node::create(), 0, kPageMarkerTag);
    widget->addChild(page);
    // The list holds plain pointers, so each page takes a reference of its own, which has to be
    // released when the list is cleared.
    page->retain();
    pages.push_back(page);
    pageView->addPage(widget);
    // Copy pages listen as well: a tap on one does not open a mode, but the end of the touch still
    // asks for the fix-up.
    listenToPage(page, i >= kFirstRealPage && i <= kLastRealPage);
  }
  // Half the row's length to the left of centre: six dots drawn 18 wide take 216, so the row
  // starts 108 left of the middle.
  pageDots->setPosition(size.width / 2 - kTitlePageCount * kDotScale * dotWidth, 0.82f * size.height);
}

// Assembles the page from a left cap, a stretched middle and a mirrored right cap, then adds
// title, icon, count and progress bar at fixed heights. The caps and the middle carry tags so that
// recolorPages can swap their frames later. A null icon is left out.
tl::Node* TitleMenu::createPage(const std::string& title, int done, int total, tl::Sprite* icon, int mode) {
  const bool lightsOn = GameDB::getInstance()->lightsOn;
  tl::Sprite* leftCap = tl::Sprite::createWithSpriteFrameName(pageFrameName(mode, lightsOn, 1));
  tl::Sprite* middle = tl::Sprite::createWithSpriteFrameName(pageFrameName(mode, lightsOn, 2));
  tl::Sprite* rightCap = tl::Sprite::createWithSpriteFrameName(pageFrameName(mode, lightsOn, 1));
  const float cap = leftCap->getContentSize().width;
  const float width = 2 * cap + kPageMiddleWidth;
  const float centreX = cap + 232;

  tl::Layer* page = tl::Layer::create();
  page->setContentSize(tl::Size(width, kPageHeight));
  // The tag is the mode; recolorPages takes the frames from it and a tap passes it to
  // enterCategoryMenu.
  page->setTag(mode);

  leftCap->setAnchorPoint(tl::Vec2(0, 0));
  leftCap->setPosition(0, 0);
  page->addChild(leftCap, 0, kPageCapTag);
  middle->setAnchorPoint(tl::Vec2(0, 0));
  // Stretches the frame to the fixed middle width; the check avoids dividing by zero for an empty
  // frame.
  if (middle->getContentSize().width > 0) middle->setScaleX(kPageMiddleWidth / middle->getContentSize().width);
  middle->setPosition(cap, 0);
  page->addChild(middle, 0, kPageMiddleTag);
  rightCap->setAnchorPoint(tl::Vec2(0, 0));
  rightCap->setFlippedX(true);
  rightCap->setPosition(cap + kPageMiddleWidth, 0);
  page->addChild(rightCap, 0, kPageCapTag);

  tl::Label* titleLabel = tl::Label::createWithTTF(title, kFont, kTitleFontSize);
  titleLabel->setPosition(centreX, 723);
  page->addChild(titleLabel, 2);
  if (icon) {
    icon->setPosition(centreX, 421);
    page->addChild(icon, 0, kPageIconTag);
  }

  // Star and count are centred together under the icon.
  tl::Label* count =
      tl::Label::createWithTTF(std::to_string(done) + "/" + std::to_string(total), kFont, kCountFontSize);
  count->setColor(tl::Color3B::WHITE);
  count->setAnchorPoint(tl::Vec2(0, 0));
  tl::Sprite* star = tl::Sprite::createWithSpriteFrameName("titleBoxStar.png");
  star->setAnchorPoint(tl::Vec2(0, 0.5f));
  const tl::Size text = count->getContentSize();
  const float starWidth = star->getContentSize().width;
  // A star 50 wide and a text 105 wide with the gap of 5 make 160, so the star starts 80 left of
  // centre. Rounding down keeps this offset a whole number.
  const float starX = centreX - std::floor((starWidth + text.width + 5) / 2);
  star->setPosition(starX, 108 + text.height / 2);
  count->setPosition(starX + starWidth + 5, 108);
  page->addChild(star);
  page->addChild(count, 0, kPageCountTag);

  const LevelSetProgress progress{done, total};
  // The full length leaves 8 points free at both ends. On a page 600 wide, a fraction of one half
  // gives (600 - 16) * 0.5 = 292.
  tl::LayerColor* bar =
      tl::LayerColor::create(tl::Color4B(kProgressBarColor, 255), (width - 16) * progress.fraction(), 15);
  bar->setAnchorPoint(tl::Vec2(0, 0));
  bar->setPosition(8, 94);
  page->addChild(bar, 0, kPageBarTag);
  return page;
}

// Tells a tap from a scroll. The start of the touch is kept in the page's marker and compared with
// its end, and a short enough distance on a real page opens its mode.
void TitleMenu::listenToPage(tl::Node* page, bool realPage) {
  auto* listener = tl::EventListenerTouchOneByOne::create();
  // The page view needs the same touch for scrolling, so it must not be consumed here.
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this, page](tl::Touch* touch, tl::Event*) {
    // An overlay over the carousel turns the page view off; the pages under it are off too.
    if (!page->isVisible() || !pageView->isEnabled() || !pageContains(page, touch->getLocation())) return false;
    // The marker keeps where the touch began, in screen points: the page moves when the finger scrolls it.
    page->getChildByTag(kPageMarkerTag)->setPosition(touch->getLocation());
    return true;
  };
  // Serves both ended and cancelled touches, since either can leave the carousel resting on a copy
  // page.
  auto ended = [this, page, realPage](tl::Touch* touch, tl::Event*) {
    const tl::Vec2 at = touch->getLocation();
    const tl::Vec2 began = page->getChildByTag(kPageMarkerTag)->getPosition();
    // The finger must still be on the page and within kPageTapSlop of its start; a longer drag
    // counts as a scroll.
    if (realPage && pageContains(page, at) && at.distance(began) <= kPageTapSlop) enterCategoryMenu(page->getTag());
    requestFixUp(kPageFixUpDelay);
  };
  listener->onTouchEnded = ended;
  listener->onTouchCancelled = ended;
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, page);
}

// Jumps without scrolling and sets the dots directly without a fade. An index outside the present
// pages is ignored, which leaves the carousel where it is.
void TitleMenu::showStoredPage() {
  const int page = GameDB::getInstance()->getLastSelectedTitlePage();
  if (page < 0 || page >= pageView->getPageCount()) return;
  pageView->setCurrentPageIndex(page);
  for (tl::Node* dot : pageDots->getChildren()) dot->setOpacity(dot->getTag() == page ? kDotOn : kDotOff);
}

void TitleMenu::requestFixUp(float delay) {
  // One pending fix-up at a time: asking again while one waits does not add a second.
  pageView->scheduleOnce([this](float) { fixUpCarousel(); }, delay, kFixUpKey);
}

// The index is read once, so a jump made by the first test cannot set off the second. It is read
// again for the dots, which then mark the real page.
void TitleMenu::fixUpCarousel() {
  const int current = pageView->getCurrentPageIndex();
  if (current == 0) pageView->setCurrentPageIndex(kLastRealPage);
  if (current == kTitlePageCount - 1) pageView->setCurrentPageIndex(kFirstRealPage);
  fadeDotsTo(pageView->getCurrentPageIndex());
}

void TitleMenu::fadeDotsTo(int page) {
  for (tl::Node* dot : pageDots->getChildren()) {
    // Ends a fade still under way, so that quick page changes do not leave two fades working on
    // one dot.
    dot->stopAllActions();
    dot->runAction(tl::FadeTo::create(kDotFadeSeconds, dot->getTag() == page ? kDotOn : kDotOff));
  }
}

// Inside the real pages an arrow scrolls one page. At either end it scrolls on to the copy of the
// page at the opposite end, then swaps to the real one without a visible change. The target's dot
// lights up at once in each case.
void TitleMenu::onArrow(bool left) {
  const int current = pageView->getCurrentPageIndex();
  if (left && current > kFirstRealPage) {
    pageView->scrollToPage(current - 1, kArrowScrollSeconds);
    fadeDotsTo(current - 1);
  } else if (left) {
    // The dot is that of the last real page, not of page 0, whose own dot is hidden.
    pageView->scrollToPage(0, kArrowScrollSeconds);
    fadeDotsTo(kLastRealPage);
    arrowLeft->scheduleOnce(
        [this](float) {
          // Checked again after the scroll, because the user may have moved to another page in the
          // meantime; the jump is then skipped.
          if (pageView->getCurrentPageIndex() == 0) pageView->setCurrentPageIndex(kLastRealPage);
        },
        kArrowScrollSeconds, kLeftArrowKey);
  } else if (current < kLastRealPage) {
    pageView->scrollToPage(current + 1, kArrowScrollSeconds);
    fadeDotsTo(current + 1);
  } else {
    pageView->scrollToPage(kTitlePageCount - 1, kArrowScrollSeconds);
    fadeDotsTo(kFirstRealPage);
    // Same swap in the other direction, from the copy at the end to the first real page.
    arrowRight->scheduleOnce(
        [this](float) {
          if (pageView->getCurrentPageIndex() == kTitlePageCount - 1) pageView->setCurrentPageIndex(kFirstRealPage);
        },
        kArrowScrollSeconds, kRightArrowKey);
  }
}

// Slides the carousel up by a full screen height and only then hides it and opens the mode. The
// switch hangs on this action sequence, so stopping the container's actions earlier, as
// enterSupermenu does, cancels it.
void TitleMenu::enterCategoryMenu(int mode) {
  scrollTopLabelBarTo(1);
  pageContainer->stopAllActions();
  const tl::Vec2 away(0, getContentSize().height);
  pageContainer->runAction(tl::Sequence::create({
      tl::EaseExponentialIn::create(tl::MoveTo::create(kLeaveSeconds, away)),
      tl::CallFunc::create([this, mode] {
        pageContainer->setVisible(false);
        bottomBar->setVisible(false);
        selectWorld(mode);
      }),
  }));
}

// Brings the carousel back from wherever it was left. Stopping its actions first drops a departure
// still in progress, whose last step would otherwise hide the container and select a mode.
void TitleMenu::enterSupermenu() {
  scrollTopLabelBarTo(0);
  bottomBar->setVisible(true);
  difficultyCloseBar->setVisible(false);
  pageContainer->stopAllActions();
  pageContainer->setVisible(true);
  pageContainer->runAction(tl::EaseExponentialOut::create(tl::MoveTo::create(kReturnSeconds, tl::Vec2(0, 0))));
}
