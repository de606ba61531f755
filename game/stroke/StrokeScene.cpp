// The one-stroke scene's life, its fixed interface, loading and swapping boards, the banner, its buttons and the
// back key.
#include "game/stroke/StrokeScene.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TransitionFade.h"
#include "game/data/FontFiles.h"
#include "game/data/GameDB.h"
#include "game/host/QVInterface.h"
#include "game/menus/TitleMenu.h"
#include "game/scene/ButtonBarLayout.h"
#include "game/scene/MainScene.h"
#include "game/scene/SceneButtons.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"
#include "game/stroke/StrokeWorld.h"

namespace {

// Set by init and cleared by the destructor of the scene it names.
StrokeScene* sharedScene = nullptr;
constexpr float kFadeSeconds = 1.0f;
constexpr const char* kBannerKey = "BH_CHECK";
constexpr const char* kVideoRewardKey = "SVIDEO_REWARD";
const tl::Color3B kFirstClearColor(244, 240, 233);
// Room kept between the top labels and the level badge, and the least room between two buttons of the bar.
constexpr float kTopLabelGap = 10.0f;
constexpr float kMinButtonGap = 24.0f;

std::size_t slot(StrokeButton button) { return static_cast<std::size_t>(button); }

}  // namespace

// The result can be null, so the caller has to check it before changing scenes.
tl::Scene* StrokeScene::createScene() {
  // Without a map to show the scene would replace itself while it is still being made, before the caller's own
  // scene change: the player would land on an empty scene. The caller keeps the current one instead.
  if (!StrokeDB::getInstance()->getActiveMap()) return nullptr;
  StrokeScene* layer = create();
  if (!layer) return nullptr;
  tl::Scene* scene = tl::Scene::create();
  scene->addChild(layer);
  return scene;
}

StrokeScene* StrokeScene::create() {
  auto* scene = new StrokeScene();
  return tl::finishCreate(scene, scene->init());
}

StrokeScene* StrokeScene::getSharedScene() { return sharedScene; }

StrokeScene::~StrokeScene() {
  // A newer scene may have registered itself before this one is destroyed, so the shared pointers
  // are cleared only if they still name this scene.
  if (sharedScene == this) sharedScene = nullptr;
  StrokeMapHelper* helper = StrokeMapHelper::getInstance();
  if (helper->scene == this) helper->scene = nullptr;
  if (keyListener_) keyListener_->release();
}

bool StrokeScene::init() {
  if (!tl::Layer::init()) return false;
  sharedScene = this;
  // Keeps loadMap from replacing the scene while it is being made, should there be no board.
  initialising_ = true;
  visible_ = tl::Director::getInstance().getVisibleSize();
  tl::Director::getInstance().setClearColor(tl::Color4F(kFirstClearColor));
  StrokeMapHelper::getInstance()->scene = this;
  // The order matters: calcDisplaySize reads the places of the buttons and labels made here, and
  // loadMap fits the board into the area it works out.
  createMenu();
  createHintMenu();
  updateColors(true);
  largestBannerHeight_ = QVInterface::getBannerHeight();
  calcDisplaySize();
  loadMap(false);
  schedule([this](float dt) { checkBanner(dt); }, kBannerKey);
  QVInterface::startBanner();
  schedule([this](float dt) { updateVideoReward(dt); }, kVideoRewardKey);
  getButton(StrokeButton::Hint)->setVisible(board_ && board_->aviableHints() > 0);
  initialising_ = false;
  return true;
}

void StrokeScene::onEnter() {
  tl::Layer::onEnter();
  // One listener per stay on screen: onExit drops it and sets the pointer to null, so entering
  // again registers a new one.
  if (keyListener_) return;
  keyListener_ = tl::EventListenerKeyboard::create();
  keyListener_->retain();
  keyListener_->onKeyReleased = [this](int keyCode) {
    if (keyCode == tl::KEY_BACK) onBackKey();
  };
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
}

void StrokeScene::onExit() {
  levelEndPanel_.reset();
  if (keyListener_) {
    tl::Director::getInstance().getEventDispatcher().removeEventListener(keyListener_);
    keyListener_->release();
    keyListener_ = nullptr;
  }
  // The board's own exit hook gives up its touch listener.
  removeAllChildren();
  // The board left with the other children, so the pointer must not be used after this; the button
  // handlers and checkBanner test it for null.
  board_ = nullptr;
  tl::Layer::onExit();
}

bool StrokeScene::lightsOn() const { return GameDB::getInstance()->lightsOn; }

void StrokeScene::playSE(SoundEffect effect) const { GameDB::getInstance()->playSE(effect); }

// ---- the interface --------------------------------------------------------------------------------------------

tl::MenuItemSprite* StrokeScene::makeBarButton(const std::string& icon, const std::string& pressedIcon,
                                               void (StrokeScene::*action)()) {
  // The normal image carries a shadow; the pressed one has none and sits kPressedDrop lower, so
  // the button seems to sink under the finger.
  tl::Sprite* normal = createShadowedImage("hButton.png", 50);
  addCentredIcon(normal, icon);
  tl::Sprite* pressed = tl::Sprite::createWithSpriteFrameName("hButton.png");
  addCentredIcon(pressed, pressedIcon);
  pressed->setPosition(0.0f, -kPressedDrop);
  return tl::MenuItemSprite::create(normal, pressed, [this, action](tl::Ref*) { (this->*action)(); });
}

tl::MenuItemSprite* StrokeScene::makeInfoItem() {
  infoSprite_ = createShadowedImage("tutorialInfoButton.png", 30);
  // With its tag cleared the shadow can no longer be found under kButtonShadowTag on this sprite.
  if (tl::Node* shadow = infoSprite_->getChildByTag(kButtonShadowTag)) shadow->setTag(tl::Node::INVALID_TAG);
  tl::Label* letter = tl::Label::createWithTTF("i", kTitilliumFont, 50);
  const tl::Size size = infoSprite_->getContentSize();
  letter->setPosition(size.width / 2, size.height / 2);
  infoSprite_->addChild(letter, 1, kShadowTag);
  return tl::MenuItemSprite::create(infoSprite_, nullptr, [this](tl::Ref*) { showHelpLayer(); });
}

tl::MenuItemSprite* StrokeScene::makeBackToLevelItem() {
  const auto makeImage = [this](bool pressed) {
    tl::Sprite* image = pressed ? tl::Sprite::createWithSpriteFrameName("hBackToLevel.png")
                                : createShadowedImage("hBackToLevel.png", 30);
    backToLevelImages_[pressed ? 1 : 0] = image;
    const tl::Size size = image->getContentSize();
    tl::Layer* area = tl::Layer::create();
    // The image sits in a larger empty layer that gives the item more room to press: an icon of 40
    // x 30 gets an area of 120 x 180, with the icon at the left edge, halfway up.
    area->setContentSize(tl::Size(3 * size.width, 6 * size.height));
    image->setAnchorPoint({0.0f, 0.5f});
    image->setPosition(0.0f, 3 * size.height - (pressed ? kPressedDrop : 0.0f));
    area->addChild(image);
    return area;
  };
  auto* item = tl::MenuItemSprite::create(makeImage(false), makeImage(true), [this](tl::Ref*) { enterMapSelect(); });
  item->setAnchorPoint({0.0f, 0.5f});
  return item;
}

tl::MenuItemSprite* StrokeScene::makeNextItem() {
  // Counts on across both calls of makeImage, so nextParts_ holds the normal label and icon in 0
  // and 1 and the pressed pair in 2 and 3. Making the pressed image first would swap the pairs.
  int part = 0;
  const auto makeImage = [this, &part](float drop) {
    tl::Label* label = tl::Label::createWithTTF("Next", kTitilliumFont, 50);
    tl::Sprite* icon = tl::Sprite::createWithSpriteFrameName("hButtonNext.png");
    const tl::Size l = label->getContentSize();
    const tl::Size i = icon->getContentSize();
    tl::Node* image = tl::Node::create();
    image->setContentSize(tl::Size(2 * i.width + 2 * l.width, 2 * l.height));
    // Centres label, gap and icon as one group. With a label 100 wide and an icon 40 wide the
    // image is 280 wide, start is (280 - 148) / 2 = 66, and the centres lie at 116 and 194.
    const float start = (image->getContentSize().width - (l.width + 8 + i.width)) / 2;
    const float middle = image->getContentSize().height / 2;
    label->setPosition(start + l.width / 2, middle);
    icon->setPosition(start + l.width + 8 + i.width / 2, middle - 2);
    image->addChild(label);
    image->addChild(icon);
    image->setPosition(0.0f, -drop);
    nextParts_[part++] = label;
    nextParts_[part++] = icon;
    return image;
  };
  tl::Node* normal = makeImage(0.0f);
  tl::Node* pressed = makeImage(5.0f);
  auto* item = tl::MenuItemSprite::create(normal, pressed, [this](tl::Ref*) { showSkipDialog(); });
  item->setAnchorPoint({1.0f, 1.0f});
  return item;
}

// Works from the top down: the badge and the labels take their height from the top bar, so that
// has to exist first. The loose items are placed last, from the labels and the menu's position.
void StrokeScene::createMenu() {
  const bool on = lightsOn();
  topBar_ = tl::Sprite::createWithSpriteFrameName(on ? "menuTopBarBright.png" : "menuTopBarDark.png");
  topBar_->setAnchorPoint({0.0f, 1.0f});
  topBar_->setPosition(0.0f, visible_.height);
  // Stretches the bar over the whole width; the test keeps an image without width from causing a
  // division by zero.
  if (topBar_->getContentSize().width > 0) topBar_->setScaleX(visible_.width / topBar_->getContentSize().width);
  addChild(topBar_, 0);
  levelBadge_ = tl::Sprite::createWithSpriteFrameName(on ? "levelBadgeBright.png" : "levelBadgeDark.png");
  levelBadge_->setPosition(visible_.width / 2, visible_.height - topBar_->getContentSize().height);
  addChild(levelBadge_, 1);
  playerLevelLabel_ =
      tl::Label::createWithTTF(std::to_string(GameDB::getInstance()->getPlayerLevel()), kTitilliumFont, 60);
  const tl::Size badge = levelBadge_->getContentSize();
  playerLevelLabel_->setPosition(badge.width / 2, badge.height / 2 + 5);
  levelBadge_->addChild(playerLevelLabel_);

  const float t = topBar_->getContentSize().height;
  // This text is a stand-by until updateMapNameLabel sets the real one, but its height already
  // decides where both labels go.
  levelLabel_ = tl::Label::createWithTTF("Beginner 1", kTitilliumFont, 45);
  // On a screen 1920 high with a bar of 100 and a label of 50, base is 1920 - 100 - 75 = 1745. The
  // level label hangs down from 1754 and the mode label stands up from 1748.
  const float base = visible_.height - t - 1.5f * levelLabel_->getContentSize().height;
  levelLabel_->setAnchorPoint({0.0f, 1.0f});
  levelLabel_->setPosition(55.0f, base + 9);
  modeLabel_ = tl::Label::createWithTTF("One Stroke", kTitilliumFont, 58);
  modeLabel_->setAnchorPoint({0.0f, 0.0f});
  modeLabel_->setPosition(55.0f, base + 3);
  addChild(levelLabel_, 0);
  addChild(modeLabel_, 0);

  items_[slot(StrokeButton::LightOn)] = makeBarButton("hLightOn.png", "hLightOff.png", &StrokeScene::onLightOn);
  items_[slot(StrokeButton::LightOff)] = makeBarButton("hLightOff.png", "hLightOn.png", &StrokeScene::onLightOff);
  items_[slot(StrokeButton::Menu)] = makeBarButton("hMenu.png", "hMenu.png", &StrokeScene::onMenu);
  items_[slot(StrokeButton::Hint)] = makeBarButton("hHint.png", "hHint.png", &StrokeScene::showHintMenu);
  items_[slot(StrokeButton::Restart)] = makeBarButton("hRestart.png", "hRestart.png", &StrokeScene::showResetMenu);
  items_[slot(StrokeButton::Undo)] = makeBarButton("hUndo.png", "hUndo.png", &StrokeScene::onUndo);
  items_[slot(StrokeButton::Info)] = makeInfoItem();
  items_[slot(StrokeButton::BackToLevel)] = makeBackToLevelItem();
  items_[slot(StrokeButton::Next)] = makeNextItem();
  buttonMenu_ = tl::Menu::createWithArray(std::vector<tl::MenuItem*>(items_.begin(), items_.end()));
  buttonMenu_->setAnchorPoint({0.0f, 0.0f});
  const float h = getButton(StrokeButton::LightOn)->getContentSize().height;
  // The menu starts at x = 0, so the x positions of its items are screen positions; y lifts the
  // whole bar clear of the banner.
  buttonMenu_->setPosition(0.0f, static_cast<float>(QVInterface::getBannerHeight()) + 0.75f * h);
  addChild(buttonMenu_, kButtonMenuZ);

  placeBarButtons();
  placeLooseItems();
  // The two light buttons share one place, so exactly one of them may be visible at a time.
  getButton(StrokeButton::LightOn)->setVisible(on);
  getButton(StrokeButton::LightOff)->setVisible(!on);
}

void StrokeScene::placeBarButtons() {
  // Every button of the bar is always placed: light, menu, restart, undo, then the hint.
  ButtonBarVisibility all;
  all.light = all.menu = all.restart = all.undo = true;
  // The smallest distance between two button centres: a button 120 wide gives 120 + 24 = 144.
  const float minStep = getButton(StrokeButton::Hint)->getContentSize().width + kMinButtonGap;
  const ButtonBarPositions at = layoutButtonBar(visible_.width, all, minStep);
  getButton(StrokeButton::LightOn)->setPosition(at.light, 0.0f);
  getButton(StrokeButton::LightOff)->setPosition(at.light, 0.0f);
  getButton(StrokeButton::Menu)->setPosition(at.menu, 0.0f);
  getButton(StrokeButton::Restart)->setPosition(at.restart, 0.0f);
  getButton(StrokeButton::Undo)->setPosition(at.undo, 0.0f);
  getButton(StrokeButton::Hint)->setPosition(at.hint, 0.0f);
}

void StrokeScene::fitTopLabels() {
  // The labels start at the left and end before the level badge in the middle of the top: on a narrow screen
  // "One Stroke" shrinks rather than run under it.
  const float badgeLeft = levelBadge_->getPositionX() - levelBadge_->getContentSize().width / 2;
  for (tl::Label* label : {modeLabel_, levelLabel_}) {
    // With the badge starting at 300 and a label at x = 55, room is 300 - 10 - 55 = 235, and a
    // label 470 wide is scaled to 0.5. Should the room be negative, the scale stops at 0.
    const float room = badgeLeft - kTopLabelGap - label->getPositionX();
    const float width = label->getContentSize().width;
    label->setScale(width > room && width > 0 ? std::max(0.0f, room) / width : 1.0f);
  }
}

// Has to run again whenever the menu moves, since these items are its children but must keep their
// place on the screen. With the menu at y = 150, a wanted height of 1720 is written as 1570.
void StrokeScene::placeLooseItems() {
  // Screen positions, written in the menu's space.
  const tl::Vec2 origin = buttonMenu_->getPosition();
  const float t = topBar_->getContentSize().height;
  getButton(StrokeButton::Next)->setPosition(tl::Vec2(visible_.width, visible_.height - 200) - origin);
  const float m = modeLabel_->getPositionY() + modeLabel_->getContentSize().height + 5;
  getButton(StrokeButton::BackToLevel)
      ->setPosition(tl::Vec2(levelLabel_->getPositionX(), m + (visible_.height - m) / 2 - 6) - origin);
  getButton(StrokeButton::Info)->setPosition(tl::Vec2(visible_.width - t / 2, visible_.height - t / 2 + 5) - origin);
}

// Works out the area left for the board. It reads the menu and the level label, so both must
// exist; on a screen 1080 wide the area is 1080 - 120 = 960 wide.
void StrokeScene::calcDisplaySize() {
  sideMargin_ = 60.0f;
  const float h = getButton(StrokeButton::LightOn)->getContentSize().height;
  bottomOffset_ = buttonMenu_->getPositionY() + static_cast<float>(largestBannerHeight_) + 0.5f * h;
  displaySize_ = tl::Size(visible_.width - 2 * sideMargin_,
                          levelLabel_->getPositionY() - 2 * levelLabel_->getContentSize().height - bottomOffset_);
}

void StrokeScene::fitBoard() {
  if (!board_) return;
  board_->setPosition(boardPosition());
  // The content size runs between the outermost dot centres; half a cell more on every side keeps the dots
  // themselves inside the display area, off the button bar and the buttons above.
  const tl::Size size = board_->getContentSize() + tl::Size(StrokeMap::kCell, StrokeMap::kCell);
  // Boards are shrunk but not enlarged. An area of 960 x 1000 and a padded board of 1200 x 1000
  // give 0.8 and 1, and the smaller factor is used for both directions to keep the shape. The
  // added cell also keeps a board of a single row from dividing by zero.
  const float fx = displaySize_.width / size.width < 1 ? displaySize_.width / size.width : 1.0f;
  const float fy = displaySize_.height / size.height < 1 ? displaySize_.height / size.height : 1.0f;
  board_->setScale(std::min(fx, fy));
}

tl::Vec2 StrokeScene::boardPosition() const {
  return {displaySize_.width / 2 + sideMargin_, displaySize_.height / 2 + bottomOffset_};
}

// ---- boards -------------------------------------------------------------------------------------------------

void StrokeScene::loadMap(bool animate) {
  // The theme belongs to the board about to be shown, so it is rolled before the content is built
  // and the background colour is asked for.
  StrokeMapHelper::getInstance()->rollTheme();
  StrokeDB* db = StrokeDB::getInstance();
  StrokeMap* next = db->getActiveMap();
  if (board_ && board_ != next) {
    StrokeMap* old = board_;
    old->stopAllActions();
    // The old board slides out to the left and removes itself after 1.5 s. If the new board has
    // entered by then, the old one's onExit sees that it is no longer active and leaves the touch
    // listener alone.
    old->runAction(tl::Sequence::create(
        {tl::EaseExponentialOut::create(tl::MoveTo::create(1.5f, tl::Vec2(-visible_.width, old->getPositionY()))),
         tl::RemoveSelf::create()}));
  }
  board_ = next;
  if (!board_) {
    // Nothing to show: back to a new game scene (not while this one is still being made).
    if (!initialising_) leaveTo(false);
    return;
  }
  if (board_->getParent()) {
    // The same map again, or one still sliding away from an earlier load.
    board_->stopAllActions();
    board_->removeFromParent();
  }
  playerLevelLabel_->setString(std::to_string(GameDB::getInstance()->getPlayerLevel()));
  QVInterface::reportMapEntered(kModeReportCode, db->activeWorldIndex, db->activeMapIndex);
  StrokeWorld* world = db->getActiveWorld();
  // Each step needs the one before: the content is built from the loaded figure and the fit uses
  // the size of the content. Once the scene is running, addChild brings the board's onEnter, which
  // starts an empty stroke and takes the touches.
  board_->loadData(world->getName());
  board_->buildContent(animate);
  fitBoard();
  addChild(board_, 1);

  const tl::Color3B background = board_->getBackgroundColor();
  if (animate) {
    auto* fade = static_cast<tl::LayerColor*>(getChildByTag(kBackgroundFadeTag));
    if (fade) {
      // A fade left from a quick earlier load is used again. Its old actions must stop, or their
      // callback would set the previous background and remove the layer too early.
      fade->stopAllActions();
      fade->runAction(tl::TintTo::create(0.25f, background));
    } else {
      fade = tl::LayerColor::create(tl::Color4B(background, 255));
      fade->setOpacity(0);
      addChild(fade, -1, kBackgroundFadeTag);
    }
    // The clear colour changes when the layer covers it completely, so removing the layer right
    // after shows no jump.
    fade->runAction(tl::Sequence::create({tl::FadeTo::create(0.25f, 255), tl::CallFunc::create([fade, background] {
                                            tl::Director::getInstance().setClearColor(tl::Color4F(background));
                                            fade->removeFromParent();
                                          })}));
  } else {
    tl::Director::getInstance().setClearColor(tl::Color4F(background));
  }
  updateMapNameLabel();
  topBar_->setColor(background);
  getButton(StrokeButton::Next)->setVisible(db->hasNextMap());
  // Every load decides the hint button anew: a map reached by Next or skip may be a tutorial map without hints.
  getButton(StrokeButton::Hint)->setVisible(board_->aviableHints() > 0);
}

void StrokeScene::updateMapNameLabel() {
  static const char* const kWords[] = {"Beginner ", "Medium ", "Expert ", "Master "};
  const StrokeDB* db = StrokeDB::getInstance();
  const int world = db->activeWorldIndex;
  // World 0 and values outside the table both read as Beginner. Map indexes start at 0: world 2
  // with map index 4 shows "Expert 5".
  const char* word = world >= 1 && world <= 3 ? kWords[world] : kWords[0];
  levelLabel_->setString(word + std::to_string(db->activeMapIndex + 1));
  // The new text may be wider or narrower than the last, so the scale is worked out again.
  fitTopLabels();
}

void StrokeScene::checkBanner(float) {
  const int h = QVInterface::getBannerHeight();
  // A banner that shrinks or disappears changes nothing, so the layout does not jump back and
  // forth; only a height above the largest seen so far moves it.
  if (h <= largestBannerHeight_) return;
  largestBannerHeight_ = h;
  calcDisplaySize();
  if (board_) board_->setPosition(boardPosition());
  const float itemHeight = getButton(StrokeButton::LightOn)->getContentSize().height;
  buttonMenu_->setPosition(0.0f, static_cast<float>(h) + 0.75f * itemHeight);
  placeLooseItems();
}

// Asks regularly for a finished reward; each positive answer adds one hint and refreshes the
// number shown.
void StrokeScene::updateVideoReward(float) {
  if (!QVInterface::getVideoReward()) return;
  GameDB* db = GameDB::getInstance();
  db->setHints(db->hints + 1);
  updateHintNumber();
}

// ---- buttons ------------------------------------------------------------------------------------------------

void StrokeScene::onLightOn() {
  // The button shows the present state, so pressing the "on" button turns the lights off and
  // brings up its counterpart.
  GameDB::getInstance()->setLightsOn(false);
  getButton(StrokeButton::LightOn)->setVisible(false);
  getButton(StrokeButton::LightOff)->setVisible(true);
  updateColors(true);
}

void StrokeScene::onLightOff() {
  GameDB::getInstance()->setLightsOn(true);
  getButton(StrokeButton::LightOn)->setVisible(true);
  getButton(StrokeButton::LightOff)->setVisible(false);
  updateColors(true);
}

void StrokeScene::onMenu() { leaveTo(false); }

void StrokeScene::onUndo() {
  if (board_) board_->undo();
}

void StrokeScene::enterMapSelect() {
  playSE(SoundEffect::ButtonPress);
  leaveTo(true);
}

void StrokeScene::leaveTo(bool openLevelSelect) {
  if (leaving_) return;  // a second button or key in the same frame must not replace the scene twice
  leaving_ = true;
  // From here a win reported by the board no longer reaches this scene, which is on its way out.
  StrokeMapHelper::getInstance()->scene = nullptr;
  tl::Scene* scene = MainScene::createScene();
  tl::Director::getInstance().replaceScene(tl::TransitionFade::create(kFadeSeconds, scene));
  if (!openLevelSelect) return;
  if (TitleMenu* menu = TitleMenu::getSharedInstance()) {
    // The level select is opened by an action on the title menu instead of a direct call. Without
    // a menu instance the player simply lands on the main scene.
    menu->runAction(tl::CallFunc::create([menu] { menu->showMapMenu(); }));
  }
}

// Each press takes back one step of the stroke, and a press with nothing left to take back goes to
// the level select. While the scene is leaving or celebrating the key is ignored.
void StrokeScene::onBackKey() {
  if (!board_ || leaving_ || celebrating_) return;
  // Undo answers false with nothing to take back (no stroke, only hinted lines, or a won board).
  if (!board_->undo()) enterMapSelect();
}

void StrokeScene::setBarAndInfoVisible(bool visible) {
  buttonMenu_->setVisible(visible);
  // The info button sits in the same menu but has its own visible flag as well, so both are set
  // together; showing the menu alone would not bring back a button hidden here.
  getButton(StrokeButton::Info)->setVisible(visible);
}
