// Laying the menu out again when the window changes its width (the height is always the design height). Every
// screen is placed for the new width as it would have been built for it, and the menu stays where the player
// was: the same carousel page, the same screen (an unfinished slide jumps to its end), the same mode and level
// set, the grid scrolled as far, the options panel and the promotion still open.
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/PageView.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"
#include "game/menus/TitleSubmenu.h"

namespace {
constexpr float kDotScale = 0.45f;
}  // namespace

void TitleMenu::onVisibleSizeChanged(const tl::Size& size) {
  if (!topBar || size.width <= 0.0f) return;
  const float oldWidth = getContentSize().width;
  setContentSize(size);
  for (tl::Node* layer : {static_cast<tl::Node*>(mainLayer), static_cast<tl::Node*>(mapLayer)}) {
    layer->setContentSize(size);
  }

  // Bars.
  const float barWidth = topBar->getContentSize().width;
  if (barWidth > 0.0f) topBar->setScaleX(size.width / barWidth);
  for (tl::LayerColor* bar : {bottomBar, gridCloseBar, difficultyCloseBar, bannerStrip}) {
    bar->setContentSize(tl::Size(size.width, bar->getContentSize().height));
  }
  placeBottomBarItems();
  gridCloseItem->setPositionX(size.width / 2);
  difficultyCloseItem->setPositionX(size.width / 2);

  // Headings: the shown one centred, the others a screen width apart; the badge one badge in from the left.
  topLabelBar->stopAllActions();
  topLabelBar->setPositionX(size.width / 2 - static_cast<float>(topLabelIndex) * size.width);
  for (int i = 0; i < 3; ++i) headings[i]->setPositionX(size.width * static_cast<float>(i));
  const float badgeX = levelBadge->getContentSize().width - size.width / 2;
  levelBadge->setPositionX(badgeX);
  levelBadgeShadow->setPositionX(badgeX);

  // Carousel: pages one screen wide, each page centred on it and fitted between the arrows; the current page
  // stays current.
  pageView->setContentSize(size);
  for (tl::Node* widget : pageView->getPages()) widget->setContentSize(size);
  for (tl::Node* page : pages) placePage(page);
  pageView->setCurrentPageIndex(pageView->getCurrentPageIndex());
  if (!pageDots->getChildren().empty()) {
    const float dotWidth = pageDots->getChildren().front()->getContentSize().width;
    pageDots->setPositionX(size.width / 2 - kTitlePageCount * kDotScale * dotWidth);
  }
  placeArrows();

  // Difficulty menu: shown in the middle, or waiting off the side it was on.
  fitDifficultyItems();
  const bool difficultyShown = difficultyMenu->isEnabled();
  for (tl::MenuItemSprite* item : difficultyItems) {
    item->stopAllActions();
    float x = size.width / 2;
    if (!difficultyShown)
      x = item->getPositionX() > oldWidth / 2 ? difficultyItemsOffRightX() : difficultyItemsOffLeftX();
    item->setPositionX(x);
  }
  tl::Node* heading = difficultyLayer->getChildByTag(kDifficultyHeadingTag);
  heading->stopAllActions();
  heading->setPosition(size.width / 2, difficultyShown ? difficultyHeadingShownY() : difficultyHeadingHiddenY());
  // The grid (a child of the map layer) and the overlays (children of the menu) lay themselves out next.
}
