/*
 * Builds the level-end panel out of sprites, labels and a menu, then animates it through pointers
 * kept from the build. build() comes first; open() then places the panel and adds it to a parent,
 * and runExperienceRing() drives the ring. The other methods do nothing while their pointers are
 * null, as they are before build() and after reset(). The pointers are plain ones that own
 * nothing, so reset() has to follow when the owner removes the node. The level-up dialog is
 * separate and uses none of this state.
 */
#include "game/scene/LevelEndPanel.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/ProgressTimerActions.h"
#include "engine/nodes/Sprite.h"
#include "game/data/FontFiles.h"
#include "game/host/ScreenFit.h"
#include "game/scene/DialogBox.h"
#include "game/scene/SceneButtons.h"
#include "game/scene/SceneText.h"

namespace {

// The width the middle image is stretched to; with side images 40 wide the whole panel is 2 * 40 +
// 659 = 739 wide.
constexpr float kPanelMiddleWidth = 659.0f;
constexpr float kRingY = 230.0f;

tl::Color3B panelTextColor(bool on) { return on ? tl::Color3B(238, 238, 238) : tl::Color3B(85, 76, 82); }

// An image inside a holder `grow` larger than itself, so that the touch area is generous; the pressed copy
// sits `drop` lower.
tl::Node* paddedImage(tl::Node* image, const tl::Size& grow, float drop) {
  tl::Node* holder = tl::Node::create();
  // The scaled size counts, so the image must have its final scale before it is passed in. The
  // drop moves only the image: the holder, and with it the touch area, is the same for the normal
  // and the pressed copy.
  const tl::Size size(image->getContentSize().width * image->getScaleX() + grow.width,
                      image->getContentSize().height * image->getScaleY() + grow.height);
  holder->setContentSize(size);
  image->setPosition(size.width / 2, size.height / 2 - drop);
  holder->addChild(image);
  return holder;
}

}  // namespace

float percentOf(int part, int whole) {
  // The cast comes before the division, which would otherwise drop the fraction: 3 of 8 gives
  // 37.5. The result is not clamped, so a part larger than the whole gives more than 100.
  return whole > 0 ? 100.0f * static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

tl::Node* LevelEndPanel::build(bool lightsOn, const std::string& titleText, int playerLevel, const Actions& actions) {
  reset();
  const bool on = lightsOn;
  tl::Layer* panel = tl::Layer::create();
  tl::Sprite* left = tl::Sprite::createWithSpriteFrameName(on ? "pLevelEndBright1.png" : "pLevelEndDark1.png");
  tl::Sprite* middle = tl::Sprite::createWithSpriteFrameName(on ? "pLevelEndBright2.png" : "pLevelEndDark2.png");
  tl::Sprite* right = tl::Sprite::createWithSpriteFrameName(on ? "pLevelEndBright1.png" : "pLevelEndDark1.png");
  const tl::Size side = left->getContentSize();
  for (tl::Sprite* part : {left, middle, right}) part->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  left->setPosition(0.0f, 0.0f);
  middle->setPosition(side.width, 0.0f);
  // The check avoids a division by zero for an image without a width.
  if (middle->getContentSize().width > 0) middle->setScaleX(kPanelMiddleWidth / middle->getContentSize().width);
  // The right end is the left image mirrored, which is why both load the same frame and one side
  // width serves for both.
  right->setFlippedX(true);
  right->setPosition(side.width + kPanelMiddleWidth, 0.0f);
  for (tl::Sprite* part : {left, middle, right}) panel->addChild(part, 0);
  const tl::Size size(2 * side.width + kPanelMiddleWidth, side.height);
  panel->setContentSize(size);
  panel->setAnchorPoint(tl::Vec2(0.5f, 0.5f));
  // Makes setPosition() place the panel's centre, which open() relies on when it centres the panel
  // on the screen.
  panel->setIgnoreAnchorPointForPosition(false);

  const tl::Color3B text = panelTextColor(on);
  tl::Label* title = tl::Label::createWithTTF(titleText, kTitilliumFont, 80);
  title->setColor(tl::Color3B(238, 238, 238));
  title->setPosition(size.width / 2, 490.0f);
  panel->addChild(title, 1);
  for (float sign : {-1.0f, 1.0f}) {
    tl::Sprite* dot = tl::Sprite::createWithSpriteFrameName("lvlEndDot.png");
    dot->setColor(tl::Color3B(238, 238, 238));
    // The title's edge is half its width from the centre, so 0.6 puts each dot a tenth of the
    // width beyond it: a title 400 wide has dots 240 from the centre, 40 past the text.
    dot->setPosition(size.width / 2 + sign * 0.6f * title->getContentSize().width, 490.0f - 5);
    panel->addChild(dot, 2);
  }

  tl::Sprite* ringBack = tl::Sprite::createWithSpriteFrameName("lvlEndRing.png");
  ringBack->setColor(tl::Color3B(100, 100, 100));
  ringBack->setPosition(size.width / 2, kRingY);
  panel->addChild(ringBack, 1);
  // The same image as the grey ring, at the same place and one z higher, so the coloured part
  // covers the grey as it fills. The percentage is set later, by runExperienceRing().
  tl::Sprite* ringFill = tl::Sprite::createWithSpriteFrameName("lvlEndRing.png");
  ringFill->setColor(on ? tl::Color3B(19, 165, 191) : tl::Color3B(14, 175, 221));
  ring_ = tl::ProgressTimer::create(ringFill);
  ring_->setType(tl::ProgressTimer::Type::RADIAL);
  ring_->setPosition(size.width / 2, kRingY);
  panel->addChild(ring_, 2);
  ringLevel_ = tl::Label::createWithTTF(std::to_string(playerLevel), kTitilliumFont, 80);
  ringLevel_->setColor(text);
  ringLevel_->setPosition(size.width / 2, kRingY);
  panel->addChild(ringLevel_, 2);

  // Builds a fresh node on each call, because the menu item needs separate ones for its normal and
  // pressed looks.
  const auto hideButtonImage = [on](float drop) {
    tl::Sprite* button = tl::Sprite::createWithSpriteFrameName("hButton.png");
    button->setColor(on ? tl::Color3B(100, 108, 123) : tl::Color3B(125, 101, 117));
    addCentredIcon(button, "hHideMenu.png");
    button->setPosition(0.0f, -drop);
    return button;
  };
  auto* hide = tl::MenuItemSprite::create(hideButtonImage(0.0f), hideButtonImage(kPressedDrop),
                                          [hideAction = actions.hide](tl::Ref*) {
                                            if (hideAction) hideAction();
                                          });
  hide->setPosition(135.0f, kRingY);

  const auto arrowImage = [text](float drop, float height) {
    tl::Sprite* arrow = tl::Sprite::createWithSpriteFrameName("lvlEndArrow.png");
    arrow->setColor(text);
    // One scale for both axes keeps the arrow's shape while matching its height to the word beside
    // it: an arrow 100 high next to a label 70 high gets 0.7.
    if (arrow->getContentSize().height > 0) arrow->setScale(height / arrow->getContentSize().height);
    return paddedImage(arrow, tl::Size(0.0f, 80.0f), drop);
  };
  const auto labelImage = [text](float drop) {
    tl::Label* label = tl::Label::createWithTTF("Next", kTitilliumFont, 60);
    label->setColor(text);
    return paddedImage(label, tl::Size(40.0f, 80.0f), drop);
  };
  // This label is made only to be measured; it is never added to the panel.
  const float labelHeight = tl::Label::createWithTTF("Next", kTitilliumFont, 60)->getContentSize().height;
  // Arrow and label are two menu items sharing this callback, so a tap on either does the same.
  const auto next = [nextAction = actions.next](tl::Ref*) {
    if (nextAction) nextAction();
  };
  nextArrow_ = tl::MenuItemSprite::create(arrowImage(0.0f, labelHeight), arrowImage(6.0f, labelHeight), next);
  nextArrow_->setAnchorPoint(tl::Vec2(1.0f, 0.5f));
  nextArrow_->setPosition(size.width - 85, kRingY);
  nextLabel_ = tl::MenuItemSprite::create(labelImage(0.0f), labelImage(6.0f), next);
  // The label's holder has 20 of padding on each side. On a panel 800 wide with an arrow 40 wide,
  // the arrow starts at 675, the holder's right edge is at 685 and the words end at 665, 10 before
  // the arrow.
  nextLabel_->setAnchorPoint(tl::Vec2(1.0f, 0.5f));
  // The label's padding reaches under the arrow's; the words end a little before the arrow starts.
  nextLabel_->setPosition(size.width - 85 - nextArrow_->getContentSize().width + 20 - 10, kRingY + 8);

  tl::Menu* menu = tl::Menu::create({hide, nextArrow_, nextLabel_});
  menu->setPosition(0.0f, 0.0f);
  panel->addChild(menu, 3);
  panel_ = panel;
  return panel;
}

void LevelEndPanel::open(tl::Node* parent, const tl::Size& visible, int z) {
  if (!panel_ || !parent) return;
  panel_->setPosition(visible.width / 2, visible.height / 2);
  const float fit = scaleToFitWidth(panel_->getContentSize().width, visible.width);
  // The width starts at its final scale and the height at zero, so the ScaleTo below changes only
  // the height.
  panel_->setScale(fit, 0.0f);
  panel_->runAction(tl::EaseExponentialOut::create(tl::ScaleTo::create(1.0f, fit)));
  parent->addChild(panel_, z, kTag);
}

// Both cases wait 0.85 s first. With a level-up the ring is full and onLevelUp runs at 1.8 s, it
// empties at 2 s and stops at endPercent at 2.95 s; without one it arrives at 2.75 s.
void LevelEndPanel::runExperienceRing(float startPercent, float endPercent, bool levelUp,
                                      std::function<void()> onLevelUp) {
  if (!ring_) return;
  ring_->setPercentage(startPercent);
  if (levelUp) {
    // The steps capture the ring itself rather than the member, so a reset() in the middle of the
    // sequence does not leave them with a null pointer.
    tl::ProgressTimer* ring = ring_;
    ring->runAction(tl::Sequence::create({
        tl::DelayTime::create(0.85f),
        tl::EaseExponentialOut::create(tl::ProgressTo::create(0.95f, 100.0f)),
        tl::CallFunc::create([onLevelUp] {
          if (onLevelUp) onLevelUp();
        }),
        tl::DelayTime::create(0.2f),
        tl::CallFunc::create([ring] { ring->setPercentage(0.0f); }),
        tl::EaseExponentialOut::create(tl::ProgressTo::create(0.95f, endPercent)),
    }));
    return;
  }
  ring_->runAction(tl::Sequence::create({
      tl::DelayTime::create(0.85f),
      tl::EaseExponentialOut::create(tl::ProgressTo::create(1.9f, endPercent)),
  }));
}

void LevelEndPanel::setNextVisible(bool visible) {
  if (nextArrow_) nextArrow_->setVisible(visible);
  if (nextLabel_) nextLabel_->setVisible(visible);
}

void LevelEndPanel::showRingLevel(int level) {
  if (ringLevel_) ringLevel_->setString(std::to_string(level));
}

// Clears pointers only; it neither removes nodes nor stops actions. build() calls it first so that
// no pointer to an earlier panel survives.
void LevelEndPanel::reset() {
  panel_ = nullptr;
  ring_ = nullptr;
  ringLevel_ = nullptr;
  nextArrow_ = nullptr;
  nextLabel_ = nullptr;
}

tl::Node* LevelEndPanel::buildLevelUpDialog(int newLevel, bool lightsOn, const tl::Size& visible,
                                            const tl::MenuItem::Callback& okay) {
  const bool on = lightsOn;
  tl::Node* dialog = DialogBox::create({"You've reached level " + std::to_string(newLevel) + "!", "Okay", "",
                                        tl::Size(654, 130), on ? "pLevelUpBright1.png" : "pLevelUpDark1.png",
                                        on ? "pLevelUpBright2.png" : "pLevelUpDark2.png", okay, nullptr},
                                       visible, lightsOn);
  // The title keeps this light colour in both themes, while the reward row below changes with the
  // theme.
  if (auto* title = dialog->getChildByTag(DialogBox::kTitleTag)) title->setColor(tl::Color3B(239, 239, 239));
  tl::Node* content = dialog->getChildByTag(DialogBox::kContentTag);
  tl::Label* reward = tl::Label::createWithTTF("Your Reward:", kTitilliumFont, 56);
  tl::Label* hint = tl::Label::createWithTTF("1 Hint", kTitilliumFont, 56);
  tl::Sprite* icon = tl::Sprite::createWithSpriteFrameName("lvlEndHint.png");
  reward->setColor(on ? tl::Color3B(222, 222, 222) : tl::Color3B(96, 88, 94));
  hint->setColor(on ? tl::Color3B(255, 192, 92) : tl::Color3B(14, 175, 221));
  icon->setColor(on ? tl::Color3B(239, 239, 239) : tl::Color3B(96, 88, 94));
  const float gap = wordGap(kTitilliumFont, 56, 8.0f);
  // Everything in the row is measured first so that it can be centred as a whole. With widths of
  // 300, 140 and 36 and a word gap of 16 the row takes 500; in a box 600 wide it starts at 50, the
  // hint text at 366 and the icon at 514, ending at 550.
  const float width =
      reward->getContentSize().width + gap + hint->getContentSize().width + 8 + icon->getContentSize().width;
  const tl::Size& box = content->getContentSize();
  float x = (box.width - width) / 2;
  const float y = box.height / 2;
  for (tl::Label* label : {reward, hint}) {
    label->setAnchorPoint(tl::Vec2(0.0f, 0.5f));
    label->setPosition(x, y);
    content->addChild(label);
    // The advance after the second label leaves x where the icon begins.
    x += label->getContentSize().width + (label == reward ? gap : 8.0f);
  }
  icon->setAnchorPoint(tl::Vec2(0.0f, 0.5f));
  icon->setPosition(x, y);
  content->addChild(icon);

  return dialog;
}
