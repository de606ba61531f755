// The fixed interface of the scene: top bar, badge, labels, help button, the bottom button bar and its spacing,
// the back-to-level and next buttons, the play areas and the camera container, and how the layout makes room
// for a banner.
#include <algorithm>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/data/FontFiles.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridModeBoard.h"
#include "game/host/QVInterface.h"
#include "game/scene/ButtonBarLayout.h"
#include "game/scene/MainScene.h"
#include "game/scene/SceneButtons.h"

namespace {

// Builds the fixed nodes of the scene once and afterwards only moves, shows or hides them. The
// build order matters: the top bar is measured by the help button and the labels, and the play
// areas are what remains between the level label and the button bar or tray. A size change runs
// computePlayAreas, placeCameraContainer and fitBoard in that order, each reading what the one
// before stored. Button changes go from enableRepeatButton through showMenuButtonToMode to
// setBarButtonPositions, which spaces whatever is visible by then.
constexpr float kNarrowedByBanner = 24.0f;
// The least room between two buttons of the bar.
constexpr float kMinButtonGap = 24.0f;

// buttons_ is indexed by the enumerator's own value, so a SceneButton used here needs a matching
// entry in that array.
std::size_t slot(SceneButton button) { return static_cast<std::size_t>(button); }

}  // namespace

tl::MenuItemSprite* MainScene::getButton(SceneButton button) const { return buttons_[slot(button)]; }

// This height is the unit for the vertical spacing around the bar. It is 0 while there is no light
// button, so distances built from it collapse instead of reading a null button.
float MainScene::lightButtonHeight() const {
  const tl::MenuItemSprite* light = buttons_[slot(SceneButton::LightOn)];
  return light ? light->getContentSize().height : 0.0f;
}

void MainScene::buildTopBar() {
  const bool on = lightsOn();
  topBar_ = tl::Sprite::createWithSpriteFrameName(on ? "menuTopBarBright.png" : "menuTopBarDark.png");
  topBar_->setAnchorPoint(tl::Vec2(0.0f, 1.0f));
  topBar_->setPosition(0.0f, visible_.height);
  const float barWidth = topBar_->getContentSize().width;
  // Only the width is stretched, so a bar 1000 wide on a 1500 wide screen gets a scale of 1.5
  // while its height stays the one the nodes below measure. The test avoids a division by zero.
  if (barWidth > 0) topBar_->setScaleX(visible_.width / barWidth);
  addChild(topBar_, 0);

  levelBadge_ = tl::Sprite::createWithSpriteFrameName(on ? "levelBadgeBright.png" : "levelBadgeDark.png");
  // The badge is placed on the lower edge of the bar, so it overlaps both the bar and the board
  // side.
  levelBadge_->setPosition(visible_.width / 2, visible_.height - topBar_->getContentSize().height);
  addChild(levelBadge_, 1);
  playerLevelLabel_ =
      tl::Label::createWithTTF(std::to_string(GameDB::getInstance()->getPlayerLevel()), kTitilliumFont, 60);
  const tl::Size badge = levelBadge_->getContentSize();
  playerLevelLabel_->setPosition(badge.width / 2, badge.height / 2 + 5);
  levelBadge_->addChild(playerLevelLabel_);
}

void MainScene::buildHelpButton() {
  infoSprite_ = createShadowedImage("tutorialInfoButton.png", 30);
  tl::Label* letter = tl::Label::createWithTTF("i", kTitilliumFont, 50);
  const tl::Size size = infoSprite_->getContentSize();
  letter->setPosition(size.width / 2, size.height / 2);
  infoSprite_->addChild(letter, 1, kShadowTag);
  auto* item = tl::MenuItemSprite::create(infoSprite_, nullptr, [this](tl::Ref*) { showHelpLayer(); });
  infoMenu_ = tl::Menu::create({item});
  infoMenu_->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  const float h = topBar_->getContentSize().height;
  // Half a bar height in from the right keeps the button in a square at the bar's end: with a bar
  // 120 high on a 1080 wide screen it sits at x 1020.
  infoMenu_->setPosition(visible_.width - h / 2, visible_.height - h / 2 + 5);
  addChild(infoMenu_, 5);
}

void MainScene::buildTopLabels() {
  // Measured with a typical text; updateTopLabel writes the real one.
  levelLabel_ = tl::Label::createWithTTF("Beginner 1", kTitilliumFont, 45);
  modeLabel_ = tl::Label::createWithTTF("Loops", kTitilliumFont, 58);
  // The two labels meet at this line, one and a half label heights below the top bar. The level
  // label hangs down from it by its top edge and the mode label stands on it by its bottom edge,
  // so a longer text grows to the right and leaves the stacking alone.
  const float base = visible_.height - topBar_->getContentSize().height - 1.5f * levelLabel_->getContentSize().height;
  levelLabel_->setAnchorPoint(tl::Vec2(0.0f, 1.0f));
  levelLabel_->setPosition(55.0f, base + 9);
  modeLabel_->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  modeLabel_->setPosition(55.0f, base + 3);
  modeLabel_->setOpacity(180);
  addChild(levelLabel_, 4);
  addChild(modeLabel_, 4);
}

tl::MenuItemSprite* MainScene::makeBarButton(const std::string& icon, const std::string& pressedIcon,
                                             const tl::MenuItem::Callback& action) {
  tl::Sprite* normal = createShadowedImage("hButton.png", 50);
  addCentredIcon(normal, icon);
  tl::Sprite* pressed = tl::Sprite::createWithSpriteFrameName("hButton.png");
  addCentredIcon(pressed, pressedIcon);
  // The pressed image has no shadow and sits lower, which makes the button look pushed down.
  pressed->setPosition(0.0f, -kPressedDrop);
  return tl::MenuItemSprite::create(normal, pressed, action);
}

void MainScene::buildButtonBar() {
  // The light items are named after the current state, not the action: LightOn is visible while
  // the light is on, and pressing it switches the light off.
  buttons_[slot(SceneButton::LightOn)] =
      makeBarButton("hLightOn.png", "hLightOff.png", [this](tl::Ref*) { onLightButton(false); });
  buttons_[slot(SceneButton::LightOff)] =
      makeBarButton("hLightOff.png", "hLightOn.png", [this](tl::Ref*) { onLightButton(true); });
  buttons_[slot(SceneButton::Menu)] = makeBarButton("hMenu.png", "hMenu.png", [this](tl::Ref*) { onMenuButton(); });
  buttons_[slot(SceneButton::Hint)] = makeBarButton("hHint.png", "hHint.png", [this](tl::Ref*) { showUseHint(); });
  buttons_[slot(SceneButton::Restart)] =
      makeBarButton("hRestart.png", "hRestart.png", [this](tl::Ref*) { restartLevel(); });
  // Undo wears the restart picture and Back wears the undo picture, so identify a button by its
  // SceneButton and not by its image.
  buttons_[slot(SceneButton::Undo)] =
      makeBarButton("hRestart.png", "hRestart.png", [this](tl::Ref*) { onUndoButton(); });
  buttons_[slot(SceneButton::Back)] =
      makeBarButton("hUndo.png", "hUndo.png", [this](tl::Ref*) { deviceBackPressed(); });
  std::vector<tl::MenuItem*> items;
  for (SceneButton b : {SceneButton::LightOn, SceneButton::LightOff, SceneButton::Menu, SceneButton::Hint,
                        SceneButton::Restart, SceneButton::Undo, SceneButton::Back}) {
    items.push_back(buttons_[slot(b)]);
  }
  buttonMenu_ = tl::Menu::createWithArray(items);
  // The items sit at y 0 inside the menu, so moving the menu lifts the whole bar at once. The
  // light button must already be stored here, because it supplies the height.
  buttonMenu_->setPosition(0.0f, 0.75f * lightButtonHeight());
  addChild(buttonMenu_, 4);
  const bool on = lightsOn();
  buttons_[slot(SceneButton::LightOn)]->setVisible(on);
  buttons_[slot(SceneButton::LightOff)]->setVisible(!on);
}

void MainScene::onLightButton(bool switchToLight) {
  // The effects are crossed on purpose: the dark switch plays the "on" click.
  playSE(switchToLight ? SoundEffect::LightsOff : SoundEffect::LightsOn);
  GameDB::getInstance()->setLightsOn(switchToLight);
  // Both items flip together so that exactly one stays visible. They share one x position, so the
  // bar needs no new spacing.
  buttons_[slot(SceneButton::LightOn)]->setVisible(switchToLight);
  buttons_[slot(SceneButton::LightOff)]->setVisible(!switchToLight);
  updateColors();
}

void MainScene::onMenuButton() {
  // The celebration ends in marking the level done; taking the board away under it would lose the win.
  if (flags_.levelEndAnimationRunning) return;
  playSE(SoundEffect::ButtonPress);
  // The bar is hidden before the title menu is tried and comes back if it does not open. The board
  // is cleared only after a successful opening, so a refusal leaves the level as it was.
  buttonMenu_->setVisible(false);
  if (!openTitleMenu(false)) {
    buttonMenu_->setVisible(true);
    return;
  }
  clearMap();
  infoMenu_->setVisible(false);
}

void MainScene::onUndoButton() {
  // Only the modes with an undo button take a step back; their board answers.
  if (!traitsOfGameType(gameType()).undoButton || !board_ || !activeMap_) return;
  if (GridModeBoard* modeBoard = activeMap_->getModeBoard()) modeBoard->onUndoButtonClicked();
}

void MainScene::buildBackToLevelButton() {
  // Returns the touch area and hands the arrow sprite out through the reference, because the scene
  // keeps both arrows in backToLevelImages_.
  const auto makeImage = [](bool pressed, tl::Sprite*& image) {
    image = pressed ? tl::Sprite::createWithSpriteFrameName("hBackToLevel.png")
                    : createShadowedImage("hBackToLevel.png", 30);
    const tl::Size size = image->getContentSize();
    // A touch area far larger than the small arrow.
    tl::Layer* area = tl::Layer::create();
    area->setContentSize(tl::Size(3 * size.width, 6 * size.height));
    // This is the middle of the area: an arrow of 40 by 20 gets an area of 120 by 120 and sits at
    // 60, 60, with the pressed one a little lower.
    image->setPosition(1.5f * size.width, 3 * size.height - (pressed ? kPressedDrop : 0.0f));
    area->addChild(image);
    return area;
  };
  tl::Node* normal = makeImage(false, backToLevelImages_[0]);
  tl::Node* pressed = makeImage(true, backToLevelImages_[1]);
  auto* item = tl::MenuItemSprite::create(normal, pressed, [this](tl::Ref*) {
    if (titleMenuVisible()) return;
    returnToMapSelect();
  });
  // updateBannerHeight sets this same position again, so a change here has to be made there too.
  item->setPosition(70.0f, visible_.height - 60);
  buttons_[slot(SceneButton::BackToLevel)] = item;
  backToLevelMenu_ = tl::Menu::create({item});
  backToLevelMenu_->setPosition(0.0f, 0.0f);
  addChild(backToLevelMenu_, 4);
}

void MainScene::buildNextButton() {
  // Centres the label and icon, 8 apart, in an image twice their size to widen the touch area.
  // With a label 100 wide and an icon 40 wide the image is 280 wide and the pair 148, so it starts
  // at 66, with the label's centre at 116 and the icon's at 194.
  const auto makeImage = [this](float drop) {
    tl::Label* label = tl::Label::createWithTTF("Next", kTitilliumFont, 50);
    tl::Sprite* icon = tl::Sprite::createWithSpriteFrameName("hButtonNext.png");
    const tl::Size l = label->getContentSize();
    const tl::Size i = icon->getContentSize();
    tl::Node* image = tl::Node::create();
    image->setContentSize(tl::Size(2 * i.width + 2 * l.width, 2 * l.height));
    const float start = (image->getContentSize().width - (l.width + 8 + i.width)) / 2;
    const float middle = image->getContentSize().height / 2;
    label->setPosition(start + l.width / 2, middle);
    icon->setPosition(start + l.width + 8 + i.width / 2, middle - 2);
    image->addChild(label);
    image->addChild(icon);
    image->setPosition(0.0f, -drop);
    // Normal and pressed images both add their parts, so the list ends up with label, icon, label,
    // icon.
    nextButtonParts_.push_back(label);
    nextButtonParts_.push_back(icon);
    return image;
  };
  tl::Node* normal = makeImage(0.0f);
  tl::Node* pressed = makeImage(5.0f);
  auto* item = tl::MenuItemSprite::create(normal, pressed, [this](tl::Ref*) { showSkipDialog(); });
  // Anchored by its top right corner, the enlarged image stays inside the right screen edge.
  // updateBannerHeight repeats the position below.
  item->setAnchorPoint(tl::Vec2(1.0f, 1.0f));
  item->setPosition(visible_.width, visible_.height - 200);
  buttons_[slot(SceneButton::Next)] = item;
  nextMenu_ = tl::Menu::create({item});
  nextMenu_->setPosition(0.0f, 0.0f);
  addChild(nextMenu_, 4);
}

// Works from the label's top edge downwards, so the label, the button bar and, for the second
// area, the tray must already be in place. Call it again whenever one of them moves or grows.
void MainScene::computePlayAreas(float narrowedBy) {
  const float labelY = levelLabel_->getPositionY();
  const float labelHeight = levelLabel_->getContentSize().height;
  const float barY = buttonMenu_->getPositionY();
  const float b = lightButtonHeight();
  const float width = visible_.width - narrowedBy;
  // With the label at 1700 and 50 high, the bar at 90 and buttons 120 high, this leaves 1700 - 90
  // - 160 - 50 - 6 = 1394. A screen too short for everything gives 0 instead of a negative height.
  playArea_ = tl::Size(width, std::max(0.0f, labelY - barY - 4.0f / 3.0f * b - labelHeight - 6));
  if (tray_.node()) {
    const float trayTop = tray_.node()->getContentSize().height + tray_.node()->getPositionY();
    // Of these 21 units, 15 are the gap that placeCameraContainer leaves above the tray, and the
    // other 6 stay free below the level label.
    playAreaDrag_ = tl::Size(width, std::max(0.0f, labelY - labelHeight - trayTop - 21));
  }
}

void MainScene::buildHideMenuOverlay() {
  hideMenuSprite_ = tl::Sprite::createWithSpriteFrameName("hHideMenu.png");
  tl::Layer* screen = tl::Layer::create();
  screen->setContentSize(visible_);
  hideMenuSprite_->setPosition(visible_.width / 2, 0.2f * visible_.height);
  screen->addChild(hideMenuSprite_);
  // The item covers the whole screen, so a tap anywhere brings back the level end panel and the
  // buttons. The panel is looked up by tag at that moment because it may no longer exist.
  auto* item = tl::MenuItemSprite::create(screen, nullptr, [this](tl::Ref*) {
    if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(true);
    hideMenuOverlay_->setVisible(false);
    buttonMenu_->setVisible(true);
  });
  item->setPosition(visible_.width / 2, visible_.height / 2);
  hideMenuOverlay_ = tl::Menu::create({item});
  hideMenuOverlay_->setPosition(0.0f, 0.0f);
  hideMenuOverlay_->setVisible(false);
  addChild(hideMenuOverlay_, 6);
}

namespace {
constexpr float kNotConnectedMargin = 16.0f;
}  // namespace

void MainScene::buildNotConnectedLabel() {
  notConnectedLabel_ = tl::Label::createWithTTF("Some dots are not connected yet!", kAsenineFont, 72);
  notConnectedLabel_->setAnchorPoint(tl::Vec2(0.5f, 1.0f));
  const float own = notConnectedLabel_->getContentSize().height;
  // Centred under the level label, but never past a screen edge: at 72 points the text is wider than a phone
  // held upright, so it shrinks to the screen's width less a margin and moves in from the edge.
  const float width = notConnectedLabel_->getContentSize().width;
  const float room = visible_.width - 2 * kNotConnectedMargin;
  if (width > room && width > 0) notConnectedLabel_->setScale(room / width);
  // Half of the width as drawn, after any shrinking, so that the limits below refer to the visible
  // text.
  const float half = std::min(width, room) / 2;
  // On a 1080 wide screen a 1200 wide text shrinks to 1048, and both limits become 540, which
  // centres it. On a 2000 wide screen it keeps its size and moves from the label's x of 55 to 616.
  // The std::max keeps the upper limit from falling below the lower one, which std::clamp
  // requires.
  const float x = std::clamp(levelLabel_->getPositionX(), kNotConnectedMargin + half,
                             std::max(visible_.width - kNotConnectedMargin - half, kNotConnectedMargin + half));
  notConnectedLabel_->setPosition(x, levelLabel_->getPositionY() - own - levelLabel_->getContentSize().height);
  notConnectedLabel_->setVisible(false);
  addChild(notConnectedLabel_, 4);
}

void MainScene::buildBlocksColorBar() {
  blocksColorBar_ = tl::LayerColor::create(tl::Color4B(GameDB::getInstance()->getDaDColor(2), 255), visible_.width, 20);
  // A soft shadow that the bar casts upward onto the board.
  auto* shade = tl::LayerGradient::create(tl::Color4B(0, 0, 0, 40), tl::Color4B(0, 0, 0, 0), tl::Vec2(0.0f, 1.0f));
  shade->setContentSize(tl::Size(visible_.width, 10));
  // The shadow rests on the bar's top edge, so it has to move whenever the bar's height changes;
  // setDarkBGHeight does that.
  shade->setPosition(0.0f, 20.0f);
  blocksColorBar_->addChild(shade);
  blocksColorBar_->setVisible(false);
  addChild(blocksColorBar_, 0);
}

// The height is counted from the scene's bottom edge, and the banner height is added below that.
// With height 200 and a banner of 90 the bar becomes 290 high and starts at -90, so its top edge
// is still at 200. The children move to 290, which is that same edge in the bar's own coordinates.
void MainScene::setDarkBGHeight(int height) {
  if (!blocksColorBar_) return;
  const float banner = static_cast<float>(largestBannerHeight_);
  const float total = static_cast<float>(height) + banner;
  blocksColorBar_->setContentSize(tl::Size(visible_.width, total));
  blocksColorBar_->setPosition(0.0f, -banner);
  for (tl::Node* child : blocksColorBar_->getChildren()) child->setPositionY(total);
}

// Converting through the button itself makes the line follow the bar when a banner lifts it. With
// a button 120 high it lies 168 above the button's lower edge.
float MainScene::getBaseLineY() const {
  const tl::MenuItemSprite* light = buttons_[slot(SceneButton::LightOn)];
  if (!light) return 0.0f;
  return light->convertToWorldSpace(tl::Vec2(0.0f, 1.4f * lightButtonHeight())).y;
}

float MainScene::getCameraZoom() { return cameraContainer_ ? cameraContainer_->getScale() : 1.0f; }

// Copies the stored play area into the container, so computePlayAreas has to run first. The
// position is the area's centre, hence the half height: without a tray the area starts one button
// height above the bar's position, with a tray 15 above the tray's top.
void MainScene::placeCameraContainer() {
  if (!cameraContainer_) return;
  const float b = lightButtonHeight();
  if (traitsOfGameType(gameType()).tray && tray_.node()) {
    const float area = playAreaDrag_.height;
    cameraContainer_->setContentSize(playAreaDrag_);
    cameraContainer_->setPosition(visible_.width / 2,
                                  tray_.node()->getPositionY() + area / 2 + tray_.node()->getContentSize().height + 15);
  } else {
    const float area = playArea_.height;
    cameraContainer_->setContentSize(playArea_);
    cameraContainer_->setPosition(visible_.width / 2, buttonMenu_->getPositionY() + area / 2 + b);
  }
}

void MainScene::fitBoard() {
  if (!board_ || !cameraContainer_) return;
  // The blocks board measures its own content (the tray under it counts); others are their tile grid.
  GridModeBoard* modeBoard = activeMap_ ? activeMap_->getModeBoard() : nullptr;
  const tl::Size content = modeBoard ? modeBoard->getSizeOfContent(board_->getContentSize()) : board_->getContentSize();
  const tl::Size& area = cameraContainer_->getContentSize();
  // Caps the scale at 1, so a small board is not enlarged. Content without a size also counts as
  // fitting, which avoids a division by zero.
  const auto ratio = [](float room, float needed) {
    if (needed <= 0.0f) return 1.0f;
    const float r = room / needed;
    return r > 1.0f ? 1.0f : r;
  };
  // The tighter direction decides, which keeps the proportions: content of 1250 by 1200 in an area
  // of 1000 by 1200 gives 0.8 and 1, so the scale is 0.8.
  cameraContainer_->setScale(std::min(ratio(area.width, content.width), ratio(area.height, content.height)));
}

void MainScene::updateBannerHeight(float) {
  const int reported = QVInterface::getBannerHeight();
  // Only a new largest height changes the layout. A banner that shrinks or disappears leaves the
  // room reserved, so the board does not jump each time.
  if (reported <= largestBannerHeight_) return;
  // The tray takes the increase while the bar takes the full height: going from 90 to 150 grows
  // the tray by 60 but places the bar for 150. The difference must be taken before the stored
  // height is overwritten.
  const float grow = static_cast<float>(reported - largestBannerHeight_);
  largestBannerHeight_ = reported;
  const float banner = static_cast<float>(reported);
  buttonMenu_->setPosition(0.0f, banner + 0.75f * lightButtonHeight());
  buttons_[slot(SceneButton::Next)]->setPosition(visible_.width, visible_.height - 200);
  buttons_[slot(SceneButton::BackToLevel)]->setPosition(70.0f, visible_.height - 60);
  tray_.growBy(grow);
  // The bar and tray have to be moved before this, since the areas are measured from them; the
  // container and then the board scale follow from the result.
  computePlayAreas(kNarrowedByBanner);
  placeCameraContainer();
  fitBoard();
  // The blocks board stands its tray on the base line through the board's new scale.
  if (GridModeBoard* modeBoard = board_ && activeMap_ ? activeMap_->getModeBoard() : nullptr) {
    modeBoard->onBannerChanged();
  }
}

void MainScene::updateHintButtonVisible() {
  tl::MenuItemSprite* hint = buttons_[slot(SceneButton::Hint)];
  if (!hint) return;
  // No new spacing is needed here, because setBarButtonPositions places the hint button even while
  // it is hidden.
  hint->setVisible(GameDB::getInstance()->canUseHint() != 0 && !flags_.tutorialActive);
}

// The positions set here are provisional: showMenuButtonToMode normally spaces the visible buttons
// again. They last only when it returns early for lack of a valid world.
void MainScene::enableRepeatButton(bool enable) {
  const GameTypeTraits& traits = traitsOfGameType(gameType());
  auto& b = buttons_;
  const auto placeLights = [&](float x) {
    b[slot(SceneButton::LightOn)]->setPosition(x, 0.0f);
    b[slot(SceneButton::LightOff)]->setPosition(x, 0.0f);
  };
  if (enable && traits.slide) {
    placeLights(visible_.width / 6);
    b[slot(SceneButton::Restart)]->setVisible(true);
    b[slot(SceneButton::Undo)]->setVisible(false);
  } else if (enable && traits.undoButton) {
    placeLights(visible_.width / 6);
    b[slot(SceneButton::Restart)]->setVisible(false);
    // The Undo button stays visible only if the mode's bar rule is Unchanged, because the other
    // two rules hide it again in showMenuButtonToMode.
    b[slot(SceneButton::Undo)]->setVisible(true);
  } else {
    placeLights(0.2f * visible_.width);
    b[slot(SceneButton::Menu)]->setPosition(0.4f * visible_.width, 0.0f);
    b[slot(SceneButton::Hint)]->setPosition(0.6f * visible_.width, 0.0f);
    b[slot(SceneButton::Back)]->setPosition(0.8f * visible_.width, 0.0f);
    b[slot(SceneButton::Restart)]->setVisible(false);
    b[slot(SceneButton::Undo)]->setVisible(false);
  }
  showMenuButtonToMode(enable);
}

void MainScene::showMenuButtonToMode(bool show) {
  const int world = worldID();
  // Before the bar is built or while no valid world is active there is no mode to follow, so
  // visibility and positions stay as they are.
  if (!buttons_[slot(SceneButton::LightOn)] || world < 0 ||
      world >= static_cast<int>(GameDB::getInstance()->worlds.size())) {
    return;
  }
  auto& b = buttons_;
  switch (traitsOfGameType(gameType()).bar) {
    case BarButtons::Restart:
      b[slot(SceneButton::Back)]->setVisible(false);
      b[slot(SceneButton::Undo)]->setVisible(false);
      b[slot(SceneButton::Restart)]->setVisible(show);
      break;
    case BarButtons::RestartAndBack:
      b[slot(SceneButton::Back)]->setVisible(show);
      b[slot(SceneButton::Undo)]->setVisible(false);
      b[slot(SceneButton::Restart)]->setVisible(show);
      break;
    // This rule keeps the visibility chosen by enableRepeatButton, but the buttons are still
    // spaced anew after the switch.
    case BarButtons::Unchanged: break;
  }
  setBarButtonPositions();
}

// Visibility is read from the buttons themselves, so this must run after they have been shown or
// hidden. A hidden button, other than a light or the hint, keeps its old position until it is
// shown and the bar is spaced again.
void MainScene::setBarButtonPositions() {
  auto& b = buttons_;
  const auto shown = [&](SceneButton button) { return b[slot(button)]->isVisible(); };
  ButtonBarVisibility visible;
  // The two light items take up a single place in the bar, whichever of them is showing.
  visible.light = shown(SceneButton::LightOn) || shown(SceneButton::LightOff);
  visible.menu = shown(SceneButton::Menu);
  visible.restart = shown(SceneButton::Restart);
  visible.undo = shown(SceneButton::Undo);
  visible.back = shown(SceneButton::Back);
  // The last argument is a button's width plus the least gap, so buttons 120 wide ask for 144 from
  // centre to centre.
  const ButtonBarPositions at =
      layoutButtonBar(visible_.width, visible, b[slot(SceneButton::Hint)]->getContentSize().width + kMinButtonGap);
  const auto place = [&](SceneButton button, bool visibleNow, float x) {
    if (visibleNow) b[slot(button)]->setPosition(x, 0.0f);
  };
  // Both light items get the same x, the hidden one included, so switching the light does not make
  // the button jump.
  place(SceneButton::LightOn, visible.light, at.light);
  place(SceneButton::LightOff, visible.light, at.light);
  place(SceneButton::Menu, visible.menu, at.menu);
  place(SceneButton::Restart, visible.restart, at.restart);
  place(SceneButton::Undo, visible.undo, at.undo);
  place(SceneButton::Back, visible.back, at.back);
  b[slot(SceneButton::Hint)]->setPosition(at.hint, 0.0f);
}
