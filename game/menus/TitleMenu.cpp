// The menu's life: the shared instance, building in order, the back key and the ad banner.
#include "game/menus/TitleMenu.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/PageView.h"
#include "game/data/GameDB.h"
#include "game/host/QVInterface.h"
#include "game/menus/OneStrokeLevels.h"
#include "game/menus/TitleModes.h"
#include "game/menus/TitleSubmenu.h"

namespace {
// A plain pointer that keeps nothing alive: init sets it, and the destructor clears it unless
// clearSharedInstance already has.
TitleMenu* sharedMenu = nullptr;
constexpr int kMainLayerZ = 1;
constexpr int kMapLayerZ = 0;
constexpr int kDifficultyLayerZ = 0;
constexpr int kBackgroundSchemeSlot = 14;
}  // namespace

TitleMenu* TitleMenu::create() {
  if (sharedMenu) return sharedMenu;
  auto* menu = new TitleMenu();
  return tl::finishCreate(menu, menu->init());
}

TitleMenu* TitleMenu::getSharedInstance() { return sharedMenu; }

void TitleMenu::clearSharedInstance() { sharedMenu = nullptr; }

TitleMenu::~TitleMenu() {
  // After clearSharedInstance a newer menu may already hold the pointer while this one is still
  // being destroyed, so a menu clears only its own entry.
  if (sharedMenu == this) sharedMenu = nullptr;
  for (tl::Node* page : pages) page->release();
  for (tl::EventListenerTouchOneByOne** listener : {&touchBlocker_, &leavingBlocker_}) {
    if (!*listener) continue;
    tl::Director::getInstance().getEventDispatcher().removeEventListener(*listener);
    tl::safeRelease(*listener);
  }
}

bool TitleMenu::init() {
  GameDB* db = GameDB::getInstance();
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  const tl::Color3B background = (*db->getCurrentColorSheme())[kBackgroundSchemeSlot];
  if (!initWithColor(tl::Color4B(background, 255), visible.width, visible.height)) return false;
  // Set once the layer itself exists, so a failed initWithColor leaves no shared instance behind,
  // yet before the parts are built, so code they call can already find the menu.
  sharedMenu = this;

  mainLayer = tl::Layer::create();
  addChild(mainLayer, kMainLayerZ);
  mapLayer = tl::Layer::create();
  addChild(mapLayer, kMapLayerZ);
  difficultyLayer = tl::Node::create();
  addChild(difficultyLayer, kDifficultyLayerZ);

  // The order matters: the bars go into the three layers made above, and buildTopLabelBar takes
  // its height from the top bar, which counts as 0 until buildTopBar has run.
  buildBottomBar();
  buildCloseBars();
  buildTopBar();
  buildTopLabelBar();
  buildPageContainer();
  buildArrows();
  buildPages();
  schedule([this](float dt) { updateBannerHeight(dt); }, kBannerKey);
  showStoredPage();
  pageView->addEventListener([this](tl::PageView*, tl::PageView::EventType) {
    requestFixUp(0.3f);
    fadeDotsTo(pageView->getCurrentPageIndex());
  });

  buildDifficultyMenu();
  bannerStrip = tl::LayerColor::create(tl::Color4B::BLACK, visible.width,
                                       static_cast<float>(std::max(0, QVInterface::getBannerHeight())));
  bannerStrip->setPosition(0, 0);
  addChild(bannerStrip);

  selectedDifficulty = db->titlePage == kOneStrokeMode ? OneStrokeLevels::getActiveWorldIndex() : db->difficulty;
  // A level opened without the pages (the launcher's --world) leaves the active world outside the remembered mode:
  // the menu takes that level's mode, so the level grid it opens on comes with its own headings and difficulties.
  selectedMode = titleModeOfWorld(db->activeWorldID, db->titlePage);
  db->titlePage = selectedMode;
  updateAllColors();
  startCrossPromo();
  return true;
}

void TitleMenu::onEnter() {
  tl::LayerColor::onEnter();
  if (touchBlocker_) return;
  touchBlocker_ = tl::EventListenerTouchOneByOne::create();
  touchBlocker_->retain();
  touchBlocker_->setSwallowTouches(true);
  touchBlocker_->onTouchBegan = [this](tl::Touch*, tl::Event*) {
    // A menu that is hidden, itself or through a parent, must not block the game, so it claims the
    // touch only if each node up to the root is visible.
    for (const tl::Node* node = this; node; node = node->getParent()) {
      if (!node->isVisible()) return false;
    }
    return true;
  };
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchBlocker_, this);
}

void TitleMenu::onExit() {
  for (tl::EventListenerTouchOneByOne** listener : {&touchBlocker_, &leavingBlocker_}) {
    if (!*listener) continue;
    tl::Director::getInstance().getEventDispatcher().removeEventListener(*listener);
    tl::safeRelease(*listener);
  }
  tl::LayerColor::onExit();
}

void TitleMenu::beginLeaving() {
  // Set before the early return, so that the back key is swallowed even when the menu is not
  // running and no blocker is added.
  leaving_ = true;
  if (leavingBlocker_ || !isRunning()) return;
  leavingBlocker_ = tl::EventListenerTouchOneByOne::create();
  leavingBlocker_->retain();
  leavingBlocker_->setSwallowTouches(true);
  leavingBlocker_->onTouchBegan = [](tl::Touch*, tl::Event*) { return true; };
  // A fixed-priority listener is not bound to a node, so it would outlive the menu if onExit or
  // the destructor did not remove it.
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(leavingBlocker_, -1);
}

float TitleMenu::getTopBarHeight() const {
  return topBar ? topBar->getContentSize().height * topBar->getScaleY() : 0.0f;
}

int TitleMenu::getCurrentPage() const { return pageView ? pageView->getCurrentPageIndex() : 0; }

// Peels off one screen per press, topmost first: promotion, options panel, level grid, difficulty
// menu. True means the key is used up, which is also the answer while the menu is leaving.
bool TitleMenu::backButtonUsed() {
  if (leaving_) return true;
  if (crossPromo) {
    closeCrossPromo();
    return true;
  }
  if (optionsOpen) {
    closeOptionsMenu();
    return true;
  }
  if (mapLayer->isVisible()) {
    // The same steps as onGridClose without its sound; the next branch mirrors onDifficultyClose
    // in the same way, so a change to one path belongs in the other too.
    mapLayer->setVisible(false);
    showDifMenu();
    return true;
  }
  if (difficultyMenu->isEnabled()) {
    hideDifMenu();
    mainLayer->setVisible(true);
    enterSupermenu();
    return true;
  }
  // Pages on their way out to the difficulty menu are not at rest: the key brings them back.
  if (pageContainer->isVisible() && topLabelIndex == 0) return false;
  enterSupermenu();
  return true;
}

void TitleMenu::updateBannerHeight(float) {
  const int height = QVInterface::getBannerHeight();
  // No banner height yet: the schedule stays and asks again on the next frame. The first height of
  // 1 or more ends the polling; a height of 100, say, puts the three bars at y = 100.
  if (height < 1) return;
  unschedule(kBannerKey);
  const float y = static_cast<float>(height);
  bottomBar->setPositionY(y);
  gridCloseBar->setPositionY(y);
  difficultyCloseBar->setPositionY(y);
  if (levelGrid) levelGrid->updateViewAndPosition();
}
