// From a solved board to the next level: the celebration, the panel with its title and experience ring, the
// level-up reward, the move on and the rating-box counter.
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/ProgressTimerActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/host/QVInterface.h"
#include "game/scene/LevelEndAnimation.h"
#include "game/scene/LevelEndTitles.h"
#include "game/scene/MainScene.h"
#include "game/scene/MainSceneActions.h"
#include "game/scene/RatingCounter.h"
#include "game/scene/SceneButtons.h"
#include "game/data/FontFiles.h"
#include "game/scene/SceneText.h"

namespace {

constexpr float kPanelMiddleWidth = 659.0f;
constexpr float kRingY = 230.0f;
constexpr const char* kRatedKey = "com.qz.ducts.rate.c";
constexpr const char* kRatingMovesKey = "com.qz.ducts.rate.i";
constexpr const char* kRatingShownKey = "com.qz.ducts.rate.x";

tl::Color3B panelTextColor(bool on) { return on ? tl::Color3B(238, 238, 238) : tl::Color3B(85, 76, 82); }

float percentOf(int part, int whole) {
  return whole > 0 ? 100.0f * static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// An image inside a holder `grow` larger than itself, so that the touch area is generous; the pressed copy
// sits `drop` lower.
tl::Node* paddedImage(tl::Node* image, const tl::Size& grow, float drop) {
  tl::Node* holder = tl::Node::create();
  const tl::Size size(image->getContentSize().width * image->getScaleX() + grow.width,
                      image->getContentSize().height * image->getScaleY() + grow.height);
  holder->setContentSize(size);
  image->setPosition(size.width / 2, size.height / 2 - drop);
  holder->addChild(image);
  return holder;
}

}  // namespace

void MainScene::showLevelEndAnimation() {
  if (!flags_.solvedLatch) return;
  getButton(SceneButton::Next)->setVisible(false);
  flags_.levelEndAnimationRunning = true;
  if (!activeMap_) return;
  showMenuButtonToMode(false);
  runLevelEndAnimation(*activeMap_, worldID(), [this] { showLevelEnd(); });
}

std::string MainScene::getLevelEndTitle() const {
  const GameDB* db = GameDB::getInstance();
  return levelEndTitleFor(db->difficulty, db->activeMapID, lrand48());
}

tl::Node* MainScene::buildLevelEndPanel() {
  const bool on = lightsOn();
  tl::Layer* panel = tl::Layer::create();
  tl::Sprite* left = tl::Sprite::createWithSpriteFrameName(on ? "pLevelEndBright1.png" : "pLevelEndDark1.png");
  tl::Sprite* middle = tl::Sprite::createWithSpriteFrameName(on ? "pLevelEndBright2.png" : "pLevelEndDark2.png");
  tl::Sprite* right = tl::Sprite::createWithSpriteFrameName(on ? "pLevelEndBright1.png" : "pLevelEndDark1.png");
  const tl::Size side = left->getContentSize();
  for (tl::Sprite* part : {left, middle, right}) part->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  left->setPosition(0.0f, 0.0f);
  middle->setPosition(side.width, 0.0f);
  if (middle->getContentSize().width > 0) middle->setScaleX(kPanelMiddleWidth / middle->getContentSize().width);
  right->setFlippedX(true);
  right->setPosition(side.width + kPanelMiddleWidth, 0.0f);
  for (tl::Sprite* part : {left, middle, right}) panel->addChild(part, 0);
  const tl::Size size(2 * side.width + kPanelMiddleWidth, side.height);
  panel->setContentSize(size);
  panel->setAnchorPoint(tl::Vec2(0.5f, 0.5f));
  panel->setIgnoreAnchorPointForPosition(false);

  const tl::Color3B text = panelTextColor(on);
  tl::Label* title = tl::Label::createWithTTF(getLevelEndTitle(), kTitilliumFont, 80);
  title->setColor(tl::Color3B(238, 238, 238));
  title->setPosition(size.width / 2, 490.0f);
  panel->addChild(title, 1);
  for (float sign : {-1.0f, 1.0f}) {
    tl::Sprite* dot = tl::Sprite::createWithSpriteFrameName("lvlEndDot.png");
    dot->setColor(tl::Color3B(238, 238, 238));
    dot->setPosition(size.width / 2 + sign * 0.6f * title->getContentSize().width, 490.0f - 5);
    panel->addChild(dot, 2);
  }

  tl::Sprite* ringBack = tl::Sprite::createWithSpriteFrameName("lvlEndRing.png");
  ringBack->setColor(tl::Color3B(100, 100, 100));
  ringBack->setPosition(size.width / 2, kRingY);
  panel->addChild(ringBack, 1);
  tl::Sprite* ringFill = tl::Sprite::createWithSpriteFrameName("lvlEndRing.png");
  ringFill->setColor(on ? tl::Color3B(19, 165, 191) : tl::Color3B(14, 175, 221));
  experienceRing_ = tl::ProgressTimer::create(ringFill);
  experienceRing_->setType(tl::ProgressTimer::Type::RADIAL);
  experienceRing_->setPosition(size.width / 2, kRingY);
  panel->addChild(experienceRing_, 2);
  ringLevelLabel_ =
      tl::Label::createWithTTF(std::to_string(GameDB::getInstance()->getPlayerLevel()), kTitilliumFont, 80);
  ringLevelLabel_->setColor(text);
  ringLevelLabel_->setPosition(size.width / 2, kRingY);
  panel->addChild(ringLevelLabel_, 2);

  const auto hideButtonImage = [on](float drop) {
    tl::Sprite* button = tl::Sprite::createWithSpriteFrameName("hButton.png");
    button->setColor(on ? tl::Color3B(100, 108, 123) : tl::Color3B(125, 101, 117));
    addCentredIcon(button, "hHideMenu.png");
    button->setPosition(0.0f, -drop);
    return button;
  };
  auto* hide = tl::MenuItemSprite::create(hideButtonImage(0.0f), hideButtonImage(kPressedDrop), [this](tl::Ref*) {
    if (tl::Node* shown = getChildByTag(kLevelEndPanelTag)) shown->setVisible(false);
    hideMenuOverlay_->setVisible(true);
    buttonMenu_->setVisible(false);
  });
  hide->setPosition(135.0f, kRingY);

  const auto arrowImage = [text](float drop, float height) {
    tl::Sprite* arrow = tl::Sprite::createWithSpriteFrameName("lvlEndArrow.png");
    arrow->setColor(text);
    if (arrow->getContentSize().height > 0) arrow->setScale(height / arrow->getContentSize().height);
    return paddedImage(arrow, tl::Size(0.0f, 80.0f), drop);
  };
  const auto labelImage = [text](float drop) {
    tl::Label* label = tl::Label::createWithTTF("Next", kTitilliumFont, 60);
    label->setColor(text);
    return paddedImage(label, tl::Size(40.0f, 80.0f), drop);
  };
  const float labelHeight = tl::Label::createWithTTF("Next", kTitilliumFont, 60)->getContentSize().height;
  const auto next = [this](tl::Ref*) { goToNextLevel(); };
  levelEndNextArrow_ = tl::MenuItemSprite::create(arrowImage(0.0f, labelHeight), arrowImage(6.0f, labelHeight), next);
  levelEndNextArrow_->setAnchorPoint(tl::Vec2(1.0f, 0.5f));
  levelEndNextArrow_->setPosition(size.width - 85, kRingY);
  levelEndNextLabel_ = tl::MenuItemSprite::create(labelImage(0.0f), labelImage(6.0f), next);
  levelEndNextLabel_->setAnchorPoint(tl::Vec2(1.0f, 0.5f));
  // The label's padding reaches under the arrow's; the words end a little before the arrow starts.
  levelEndNextLabel_->setPosition(size.width - 85 - levelEndNextArrow_->getContentSize().width + 20 - 10, kRingY + 8);

  tl::Menu* menu = tl::Menu::create({hide, levelEndNextArrow_, levelEndNextLabel_});
  menu->setPosition(0.0f, 0.0f);
  panel->addChild(menu, 3);
  return panel;
}

void MainScene::showLevelEnd() {
  GameDB* db = GameDB::getInstance();
  QVInterface::showInstertial();
  showMenuButtonToMode(false);
  flags_.levelEndAnimationRunning = false;
  flags_.levelEndShowing = true;
  const int oldLevel = db->getPlayerLevel();

  getButton(SceneButton::LightOn)->setVisible(false);
  getButton(SceneButton::LightOff)->setVisible(false);
  getButton(SceneButton::Hint)->setVisible(false);
  enableRepeatButton(false);

  removeChildByTag(kLevelEndPanelTag);
  tl::Node* panel = buildLevelEndPanel();
  panel->setPosition(visible_.width / 2, visible_.height / 2);
  const float fit = fitToScreen(panel);
  panel->setScale(fit, 0.0f);
  panel->runAction(tl::EaseExponentialOut::create(tl::ScaleTo::create(1.0f, fit)));
  addChild(panel, 6, kLevelEndPanelTag);
  infoMenu_->setVisible(false);

  // The experience must be read before the map is marked done: a done map earns nothing.
  const int before = db->getLevelExp();
  const int needBefore = db->getNextExp();
  db->setEXP(db->levelExp + db->getActiveMapExp());
  const int newLevel = db->getPlayerLevel();
  const int after = db->getLevelExp();
  if (GameWorld* world = db->getActiveWorld(); world && activeMap_) activeMap_->setDone(world->name);

  experienceRing_->setPercentage(percentOf(before, needBefore));
  if (newLevel > oldLevel) {
    db->setHints(db->hints + 1);
    QVInterface::sendPlayerLevel(newLevel);
    levelEndNextArrow_->setVisible(false);
    levelEndNextLabel_->setVisible(false);
    tl::ProgressTimer* ring = experienceRing_;
    const float refill = percentOf(after, db->getNextExp());
    ring->runAction(tl::Sequence::create({
        tl::DelayTime::create(0.85f),
        tl::EaseExponentialOut::create(tl::ProgressTo::create(0.95f, 100.0f)),
        tl::CallFunc::create([this, newLevel] { showLevelUpDialog(newLevel); }),
        tl::DelayTime::create(0.2f),
        tl::CallFunc::create([ring] { ring->setPercentage(0.0f); }),
        tl::EaseExponentialOut::create(tl::ProgressTo::create(0.95f, refill)),
    }));
  } else {
    QVInterface::sendPlayerLevel(oldLevel);
    experienceRing_->runAction(tl::Sequence::create({
        tl::DelayTime::create(0.85f),
        tl::EaseExponentialOut::create(tl::ProgressTo::create(1.9f, percentOf(after, needBefore))),
    }));
  }
  playerLevelLabel_->setString(std::to_string(db->getPlayerLevel()));
  db->updateAchievements();
}

void MainScene::showLevelUpDialog(int newLevel) {
  const bool on = lightsOn();
  if (ringLevelLabel_) ringLevelLabel_->setString(std::to_string(newLevel));
  playSE(SoundEffect::LevelUp);
  tl::Node* dialog = getDialogBox(
      "You've reached level " + std::to_string(newLevel) + "!", "Okay", "", tl::Size(654, 130),
      on ? "pLevelUpBright1.png" : "pLevelUpDark1.png", on ? "pLevelUpBright2.png" : "pLevelUpDark2.png",
      [this](tl::Ref*) {
        flags_.nextDialogOpen = false;
        removeChildByTag(kNextDialogTag);
        if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(true);
        if (levelEndNextArrow_) levelEndNextArrow_->setVisible(true);
        if (levelEndNextLabel_) levelEndNextLabel_->setVisible(true);
      },
      nullptr);
  if (auto* title = dialog->getChildByTag(kDialogTitleTag)) title->setColor(tl::Color3B(239, 239, 239));
  tl::Node* content = dialog->getChildByTag(kDialogContentTag);
  tl::Label* reward = tl::Label::createWithTTF("Your Reward:", kTitilliumFont, 56);
  tl::Label* hint = tl::Label::createWithTTF("1 Hint", kTitilliumFont, 56);
  tl::Sprite* icon = tl::Sprite::createWithSpriteFrameName("lvlEndHint.png");
  reward->setColor(on ? tl::Color3B(222, 222, 222) : tl::Color3B(96, 88, 94));
  hint->setColor(on ? tl::Color3B(255, 192, 92) : tl::Color3B(14, 175, 221));
  icon->setColor(on ? tl::Color3B(239, 239, 239) : tl::Color3B(96, 88, 94));
  const float gap = wordGap(kTitilliumFont, 56, 8.0f);
  const float width =
      reward->getContentSize().width + gap + hint->getContentSize().width + 8 + icon->getContentSize().width;
  const tl::Size& box = content->getContentSize();
  float x = (box.width - width) / 2;
  const float y = box.height / 2;
  for (tl::Label* label : {reward, hint}) {
    label->setAnchorPoint(tl::Vec2(0.0f, 0.5f));
    label->setPosition(x, y);
    content->addChild(label);
    x += label->getContentSize().width + (label == reward ? gap : 8.0f);
  }
  icon->setAnchorPoint(tl::Vec2(0.0f, 0.5f));
  icon->setPosition(x, y);
  content->addChild(icon);

  removeChildByTag(kNextDialogTag);
  addChild(dialog, 9999, kNextDialogTag);
  flags_.nextDialogOpen = true;
  if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(false);
}

void MainScene::goToNextLevel() {
  // A second tap before the move has happened must not skip a level.
  if (!flags_.levelEndShowing) return;
  flags_.levelEndShowing = false;
  playSE(SoundEffect::ButtonPress);
  runOnNextStep(this, [this] {
    if (GameDB::getInstance()->selectNextMap()) {
      loadMap(true);
      updateColors();
      showRatingBox();
      return;
    }
    buttonMenu_->setVisible(false);
    // With nowhere to go and no title menu, the level is played again.
    if (!openTitleMenu(false)) loadMap(true);
  });
}

void MainScene::showRatingBox() {
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  if (!GameDB::getInstance()->canShowRatingBox() || store.getBoolForKey(kRatedKey, false)) return;
  const RatingCounterStep step =
      nextRatingCounter(store.getIntegerForKey(kRatingMovesKey, 0), store.getIntegerForKey(kRatingShownKey, 0));
  store.setIntegerForKey(kRatingMovesKey, step.movesSinceShown);
  store.setIntegerForKey(kRatingShownKey, step.timesShown);
  if (step.showBox) createRatingBox();
  store.flushInBackground();
}
