// The difficulty menu (four level sets of the chosen mode, each with its completion ring) and the operations
// that keep the game database's active world, the chosen difficulty and the level grid in step with the menu.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/PageView.h"
#include "game/data/GameDB.h"
#include "game/host/ScreenFit.h"
#include "game/menus/LevelSetProgress.h"
#include "game/menus/OneStrokeLevels.h"
#include "game/menus/RaisedImage.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"
#include "game/menus/TitleSubmenu.h"

namespace {

constexpr float kItemLift = 10.0f;
constexpr std::uint8_t kItemShadowOpacity = 50;
constexpr float kNameFontSize = 65.0f;
constexpr float kPercentFontSize = 45.0f;
constexpr float kHeadingFontSize = 60.0f;
constexpr float kItemGap = 40.0f;
constexpr float kSlideSeconds = 0.5f;
// Items start 0, 0.17, 0.34 and 0.51 seconds after the call, so with a slide of 0.5 seconds the
// last one arrives after 1.01 seconds.
constexpr float kItemDelayStep = 0.17f;

// On one image of a difficulty item: the ring, the name, the percentage and the star.
void decorateDifficultyImage(tl::Node* image, const std::string& name, const tl::Size& beginnerSize) {
  // Centre of the ring, near the right end of the item. For a Beginner image of 600 by 100 it is x
  // = 600 - 50 + 5 = 555 and y = 55. All items use the Beginner size, so their rings line up even
  // if their own frames differ.
  const tl::Vec2 ringAt(beginnerSize.width - beginnerSize.height / 2 + 5, 5 + beginnerSize.height / 2);
  tl::ProgressTimer* ring = tl::ProgressTimer::create(tl::Sprite::createWithSpriteFrameName("diffSelectExpCircle.png"));
  ring->setType(tl::ProgressTimer::Type::RADIAL);
  ring->setMidpoint(tl::Vec2(0.5f, 0.5f));
  ring->setPosition(ringAt);
  // showProgressOn finds these children by tag, so each tag set here must match the one looked up
  // there.
  image->addChild(ring, 2, TitleMenu::kDifficultyRingTag);
  tl::Label* nameLabel = tl::Label::createWithTTF(name, TitleMenu::kFont, kNameFontSize);
  nameLabel->setPosition(320, ringAt.y);
  image->addChild(nameLabel, 1, TitleMenu::kDifficultyNameTag);
  // The text is a placeholder; showDifMenu writes the real percentage before it slides the items
  // in.
  tl::Label* percent = tl::Label::createWithTTF("99%", TitleMenu::kFont, kPercentFontSize);
  percent->setPosition(ringAt);
  image->addChild(percent, 1, TitleMenu::kDifficultyPercentTag);
  tl::Sprite* star = tl::Sprite::createWithSpriteFrameName("diffSelectStar.png");
  // Star and percentage share the ring's centre, and showProgressOn makes one of them visible at a
  // time.
  star->setPosition(ringAt);
  image->addChild(star, 1, TitleMenu::kDifficultyStarTag);
}

// Expects an image that went through decorateDifficultyImage, since the children are used without
// a null check. A completed set shows the star in place of the percentage, and the ring stays
// visible either way.
void showProgressOn(tl::Node* image, const LevelSetProgress& progress) {
  if (!image) return;
  const bool complete = progress.complete();
  const int percent = progress.percent();
  image->getChildByTag(TitleMenu::kDifficultyStarTag)->setVisible(complete);
  auto* ring = static_cast<tl::ProgressTimer*>(image->getChildByTag(TitleMenu::kDifficultyRingTag));
  ring->setVisible(true);
  ring->setPercentage(static_cast<float>(percent));
  auto* label = static_cast<tl::Label*>(image->getChildByTag(TitleMenu::kDifficultyPercentTag));
  label->setVisible(!complete);
  label->setString(std::to_string(percent) + "%");
}

}  // namespace

// Creates the four items and the heading out of view with the menu disabled; showDifMenu brings
// them in. The layer and the menu's content size must be set beforehand, as the positions are
// derived from them.
void TitleMenu::buildDifficultyMenu() {
  const tl::Size size = getContentSize();
  difficultyMenu = tl::Menu::create();
  difficultyMenu->setAnchorPoint(tl::Vec2(0, 0));
  difficultyMenu->setPosition(0, 0);
  difficultyLayer->addChild(difficultyMenu);

  tl::Size beginnerSize;
  for (int d = 0; d < 4; ++d) {
    // The items start with the light frames; recolorDifficultyItems swaps them to suit the lights
    // setting.
    const std::string frame = difficultyFrameName(d, true);
    tl::Sprite* normal = createRaisedImage(frame, kItemLift, kItemShadowOpacity, "diffSelectBeginnerDark.png");
    tl::Sprite* selected = createPressedImage(frame);
    // Taken on the first pass, before any image is decorated, and reused for the other three
    // items.
    if (d == 0) beginnerSize = normal->getContentSize();
    decorateDifficultyImage(normal, difficultyName(d), beginnerSize);
    decorateDifficultyImage(selected, difficultyName(d), beginnerSize);
    // The index is captured by value, so each item reports its own difficulty.
    difficultyItems[d] = tl::MenuItemSprite::create(normal, selected, [this, d](tl::Ref*) { onDifficultyChosen(d); });
    difficultyMenu->addChild(difficultyItems[d]);
  }
  difficultyMenu->setEnabled(false);

  tl::Label* heading = tl::Label::createWithTTF("Cross Path", kFont, kHeadingFontSize);
  // Measured once from this first text. The item layout below and difficultyHeadingShownY use it,
  // and showDifMenu does not measure again when it changes the title.
  headingHeight_ = heading->getContentSize().height;
  heading->setPosition(size.width / 2, difficultyHeadingHiddenY());
  difficultyLayer->addChild(heading, 2, kDifficultyHeadingTag);

  // Off the right edge, one under the other; the first slide brings them in from the right.
  fitDifficultyItems();
  // Height of the first item. With a screen 1136 high, a top bar of 100, a heading of 60 and an
  // item of 150 it is 1136 - 100 - 138 - 75 = 823. Each following item sits one item height plus
  // 40 lower.
  float y = size.height - getTopBarHeight() - 2.3f * headingHeight_ - 0.5f * beginnerSize.height;
  const float step = kItemGap + difficultyItems[1]->getContentSize().height;
  for (tl::MenuItemSprite* item : difficultyItems) {
    item->setPosition(difficultyItemsOffRightX(), y);
    y -= step;
  }
}

// Has to run before the two off-screen positions are asked for, because both read the first item's
// scale.
void TitleMenu::fitDifficultyItems() {
  const float width = getContentSize().width;
  for (tl::MenuItemSprite* item : difficultyItems) item->setScale(scaleToFitWidth(item->getContentSize().width, width));
}

// On a screen 640 wide, an item drawn 600 wide gives max(960, 941) = 960, while one drawn 700 wide
// gives max(960, 991) = 991. The first item stands for all four.
float TitleMenu::difficultyItemsOffRightX() const {
  // 1.5 W leaves an item wider than the screen peeking in at the right edge; it goes a half item further then.
  const float width = getContentSize().width;
  const float half = difficultyItems[0]->getContentSize().width * difficultyItems[0]->getScaleX() / 2;
  return std::max(1.5f * width, width + half + 1);
}

// Mirror of the right-hand position: on a screen 640 wide, an item drawn 600 wide goes to
// min(-320, -301) = -320 and one drawn 700 wide to -351.
float TitleMenu::difficultyItemsOffLeftX() const {
  const float width = getContentSize().width;
  const float half = difficultyItems[0]->getContentSize().width * difficultyItems[0]->getScaleX() / 2;
  return std::min(-width / 2, -half - 1);
}

float TitleMenu::difficultyHeadingShownY() const {
  return getContentSize().height - getTopBarHeight() - headingHeight_;
}

float TitleMenu::difficultyHeadingHiddenY() const { return getContentSize().height + getTopBarHeight(); }

// Stores the mode and the carousel page separately; showStoredPage reads the page back.
// selectedMode must already hold the new mode when this is called.
void TitleMenu::rememberTitlePage() {
  GameDB* db = GameDB::getInstance();
  db->titlePage = selectedMode;
  db->setLastSelectedTitlePage(pageView->getCurrentPageIndex());
}

// The one-stroke mode keeps its own active index, while other modes translate the difficulty
// through their worlds table. The difficulty, 0 to 3, is used as an index without a check.
void TitleMenu::setActiveLevelSet(int difficulty) {
  if (selectedMode == kOneStrokeMode) {
    OneStrokeLevels::setActiveWorldIndex(difficulty);
  } else {
    GameDB::getInstance()->setActiveWorldID(titleModeFor(selectedMode).worlds[difficulty]);
  }
}

// Opens the difficulty menu for a mode, starting at Beginner whichever branch runs.
// changeDifficulty returns early when Beginner is already selected, so in that case the level set
// and the grid are updated here directly.
void TitleMenu::selectWorld(int mode) {
  if (mode == selectedMode) {
    rememberTitlePage();
    if (selectedDifficulty != 0) {
      changeDifficulty(0);
    } else {
      // Coming back with the same mode at Beginner: the game database may still hold another world from a
      // level played meanwhile (next levels move on to harder worlds), so the grid is pointed at Beginner again.
      setActiveLevelSet(0);
      updateMapMenu();
    }
  } else {
    // Must come before the calls below, which pick the level set from selectedMode.
    selectedMode = mode;
    // For the one-stroke mode titlePage is stored before the level set and grid are updated, for
    // other modes after. Keep this order: code reading titlePage during those updates sees a
    // different value in each case.
    if (mode == kOneStrokeMode) rememberTitlePage();
    if (selectedDifficulty != 0) {
      changeDifficulty(0);
    } else {
      setActiveLevelSet(0);
      updateMapMenu();
    }
    if (mode != kOneStrokeMode) rememberTitlePage();
  }
  mainLayer->setVisible(false);
  showDifMenu();
  updateAllColors();
}

// Moves to another difficulty without leaving the current view. The level set is activated before
// the grid is updated, because the grid shows the active world.
void TitleMenu::changeDifficulty(int difficulty) {
  GameDB::getInstance()->setDifficulty(difficulty);
  // The database has been given the difficulty by now even if nothing else changes, since it may
  // differ from the menu's own copy.
  if (difficulty == selectedDifficulty) return;
  selectedDifficulty = difficulty;
  setActiveLevelSet(difficulty);
  updateMapMenu();
  if (levelGrid) levelGrid->animateIn();
  updateAllColors();
}

// Progress and title are read for selectedMode, so the mode must be chosen first. The rings are
// refreshed on each call, which picks up levels finished since the last visit.
void TitleMenu::showDifMenu() {
  const tl::Size size = getContentSize();
  scrollTopLabelBarTo(1);
  for (int d = 0; d < 4; ++d) {
    const LevelSetProgress progress = worldProgress(selectedMode, d);
    showProgressOn(difficultyItems[d]->getNormalImage(), progress);
    // The selected image has its own ring and label; without this, pressing an item would show old
    // progress.
    showProgressOn(difficultyItems[d]->getSelectedImage(), progress);
  }
  auto* heading = static_cast<tl::Label*>(difficultyLayer->getChildByTag(kDifficultyHeadingTag));
  heading->setString(selectedMode == kOneStrokeMode ? "One Stroke" : titleModeFor(selectedMode).title);

  // The items start from where they were left: off the right edge the first time, off the left
  // edge after hideDifMenu.
  slideDifficultyItemsTo(size.width / 2);
  heading->stopAllActions();
  heading->runAction(tl::EaseExponentialOut::create(
      tl::MoveTo::create(kSlideSeconds, tl::Vec2(size.width / 2, difficultyHeadingShownY()))));
  // Takes effect at once, so an item can be tapped while it is still sliding.
  difficultyMenu->setEnabled(true);
  difficultyCloseBar->setVisible(true);
}

// One after the other, Beginner first; each keeps its height.
void TitleMenu::slideDifficultyItemsTo(float x) {
  for (int d = 0; d < 4; ++d) {
    tl::MenuItemSprite* item = difficultyItems[d];
    // Drops a slide or a waiting delay from an earlier call; otherwise a quick hide after a show
    // would leave two moves pulling at the same item.
    item->stopAllActions();
    item->runAction(tl::Sequence::create({
        tl::DelayTime::create(kItemDelayStep * static_cast<float>(d)),
        tl::EaseExponentialOut::create(tl::MoveTo::create(kSlideSeconds, tl::Vec2(x, item->getPositionY()))),
    }));
  }
}

// Reverses showDifMenu, except that the items leave to the left instead of going back to the
// right. Input goes off immediately, not when the slide ends.
void TitleMenu::hideDifMenu() {
  const tl::Size size = getContentSize();
  slideDifficultyItemsTo(difficultyItemsOffLeftX());
  tl::Node* heading = difficultyLayer->getChildByTag(kDifficultyHeadingTag);
  heading->stopAllActions();
  heading->runAction(tl::EaseExponentialOut::create(
      tl::MoveTo::create(kSlideSeconds, tl::Vec2(size.width / 2, difficultyHeadingHiddenY()))));
  difficultyMenu->setEnabled(false);
  difficultyCloseBar->setVisible(false);
}

// Does not go through changeDifficulty, which would return early when the same difficulty is
// picked again; here the grid must be refreshed and shown in that case too. The level set is
// activated before updateMapMenu reads it.
void TitleMenu::onDifficultyChosen(int difficulty) {
  selectedDifficulty = difficulty;
  if (selectedMode != kOneStrokeMode) GameDB::getInstance()->setDifficulty(difficulty);
  setActiveLevelSet(difficulty);
  hideDifMenu();
  updateMapMenu();
  showMapMenu();
}

// Call it after setActiveLevelSet, so that a new or reloaded grid shows the intended world.
void TitleMenu::updateMapMenu() {
  if (!levelGrid) {
    createMapMenu();
    return;  // a new grid is built for the active world already
  }
  levelGrid->reloadData();
}

void TitleMenu::createMapMenu() {
  levelGrid = TitleSubmenu::createSubmenu(1);
  // Creation can fail and leave levelGrid null, which is why the callers test it again before use.
  if (!levelGrid) return;
  levelGrid->setAnchorPoint(tl::Vec2(0, 0));
  levelGrid->setPosition(0, 0);
  mapLayer->addChild(levelGrid, kGridZ);
  levelGrid->updateViewAndPosition();
}

// Switches from the difficulty menu to the level grid. A grid that failed to build is retried once
// here, and the rest of the switch goes ahead even without one.
void TitleMenu::showMapMenu() {
  if (!levelGrid) createMapMenu();
  scrollTopLabelBarTo(2);
  headings[2]->setString(difficultyName(selectedDifficulty));
  if (levelGrid) levelGrid->animateIn();
  mapLayer->setVisible(true);
  // Rests the grid on top of the close bar: a bar at y 0 that is 90 high puts the grid at 90.
  if (levelGrid) levelGrid->setPositionY(gridCloseBar->getContentSize().height + gridCloseBar->getPositionY());
  difficultyMenu->setEnabled(false);
  difficultyCloseBar->setVisible(false);
  bottomBar->setVisible(false);
  mainLayer->setVisible(false);
  pageContainer->stopAllActions();
  pageContainer->setVisible(false);
  // The same resting place that enterCategoryMenu slides to, so enterSupermenu can bring the
  // carousel down from there even when its slide was cut short.
  pageContainer->setPositionY(getContentSize().height);
}
