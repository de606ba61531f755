// The "Wait a minute!" screen the back key opens from the title menu: back to the game, rate it, or quit.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/FontFiles.h"
#include "game/host/QVInterface.h"
#include "game/scene/MainScene.h"

namespace {

constexpr float kPressedDrop = 8.0f;

const std::array<const char*, 7> kExitLines = {
    "Don't forget to try out all the other games from",
    "this collection or you might miss some fun. ; )",
    "We are still improving and updating this app with",
    "new games and levels. It's worth to keep an",
    "eye on it.",
    "If you have some time left don't forget to leave",
    "us a rating or review there. We'd appreciate it.",
};
// The last lines, which ask for a rating.
constexpr std::size_t kRatingRequestLines = 2;

// A line of the screen; one too wide for a narrow screen is scaled down to fit rather than cut off.
tl::Label* exitLabel(const std::string& text, float size, const tl::Color3B& color, float screenWidth) {
  tl::Label* label = tl::Label::createWithTTF(text, kAsenineFont, size);
  label->setColor(color);
  const float room = 0.94f * screenWidth;
  const float width = label->getContentSize().width;
  if (width > room) label->setScale(room / width);
  return label;
}

// A button image with its caption (and an optional icon to the right of it), the pair centred on the button.
tl::Sprite* exitButtonImage(const std::string& frame, const std::string& caption, float size, float raise,
                            const char* icon, float drop) {
  tl::Sprite* button = tl::Sprite::createWithSpriteFrameName(frame);
  const tl::Size box = button->getContentSize();
  tl::Label* label = tl::Label::createWithTTF(caption, kAsenineFont, size);
  float labelX = box.width / 2;
  if (icon) {
    tl::Sprite* picture = tl::Sprite::createWithSpriteFrameName(icon);
    const float gap = 0.4f * picture->getContentSize().width;
    const float pair = label->getContentSize().width + gap + picture->getContentSize().width;
    labelX = (box.width - pair) / 2 + label->getContentSize().width / 2;
    picture->setPosition(labelX + label->getContentSize().width / 2 + gap + picture->getContentSize().width / 2,
                         box.height / 2 + raise);
    button->addChild(picture);
  }
  label->setPosition(labelX, box.height / 2 + raise);
  button->addChild(label);
  button->setPosition(0.0f, -drop);
  return button;
}

}  // namespace

void MainScene::buildExitScreen() {
  exitScreen_ = tl::Node::create();
  exitScreen_->setVisible(false);
  addChild(exitScreen_, 900);
  exitContent_ = tl::Node::create();
  exitContent_->setPosition(0.0f, 0.6f * visible_.height);
  exitScreen_->addChild(exitContent_, 1);
}

void MainScene::buildExitScreenContent() {
  const float w = visible_.width;
  const float h = visible_.height;
  exitContent_->setPosition(0.0f, 0.0f);

  // Swallows every touch that misses the buttons, so nothing behind the screen reacts.
  tl::Layer* blocker = tl::Layer::create();
  blocker->setContentSize(visible_);
  auto* shield = tl::MenuItemSprite::create(blocker, nullptr, nullptr);
  shield->setPosition(w / 2, h / 2);
  tl::Menu* shieldMenu = tl::Menu::create({shield});
  shieldMenu->setPosition(0.0f, 0.0f);
  exitScreen_->addChild(shieldMenu, 0);

  tl::LayerColor* background = tl::LayerColor::create(tl::Color4B(55, 51, 52, 255), w, h);
  exitContent_->addChild(background, 0, 1);

  tl::Label* title = exitLabel("Wait a minute!", 90, tl::Color3B(254, 254, 254), w);
  const float titleHeight = title->getContentSize().height;
  title->setPosition(w / 2, h - 2.3f * titleHeight);
  exitContent_->addChild(title, 1);
  tl::Label* thanks = exitLabel("Thanks for playing Tubelinker!", 54, tl::Color3B(219, 194, 126), w);
  const float thanksY = title->getPositionY() - 1.5f * titleHeight;
  thanks->setPosition(w / 2, thanksY);
  exitContent_->addChild(thanks, 1);
  // The body lines share one size: the widest decides how far they all shrink on a narrow screen.
  std::vector<tl::Label*> lines;
  float widest = 0.0f;
  // Without a store there is nowhere to leave a rating: the last sentence, which asks for one, is left out.
  const std::size_t shownLines =
      QVInterface::isStoreUnavailable() ? kExitLines.size() - kRatingRequestLines : kExitLines.size();
  for (std::size_t i = 0; i < shownLines; ++i) {
    const char* text = kExitLines[i];
    lines.push_back(exitLabel(text, 54, tl::Color3B(183, 170, 170), 1e9f));
    widest = std::max(widest, lines.back()->getContentSize().width);
  }
  const float bodyScale = widest > 0.94f * w ? 0.94f * w / widest : 1.0f;
  float lineHeight = thanks->getContentSize().height;
  float lastY = thanksY;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lineHeight = lines[i]->getContentSize().height;
    lastY = thanksY - static_cast<float>(i + 2) * lineHeight;
    lines[i]->setScale(bodyScale);
    lines[i]->setPosition(w / 2, lastY);
    exitContent_->addChild(lines[i], 1);
  }
  tl::Label* bye = exitLabel("Have a nice day!", 54, tl::Color3B::WHITE, w);
  bye->setAnchorPoint(tl::Vec2(0.5f, 1.0f));
  const float byeY = lastY - 1.5f * lineHeight;
  bye->setPosition(w / 2, byeY);
  exitContent_->addChild(bye, 1);

  auto* back = tl::MenuItemSprite::create(
      exitButtonImage("exitButton1.png", "Back to Tubelinker", 64, 12, nullptr, 0.0f),
      exitButtonImage("exitButton1.png", "Back to Tubelinker", 64, 12, nullptr, kPressedDrop),
      [this](tl::Ref*) { setExitScreenVisible(false); });
  auto* rate = tl::MenuItemSprite::create(
      exitButtonImage("exitButton2.png", "Rate me", 72, 0, "exitHeart.png", 0.0f),
      exitButtonImage("exitButton2.png", "Rate me", 72, 0, "exitHeart.png", kPressedDrop), [this](tl::Ref*) {
        playSE(SoundEffect::ButtonPress);
        tl::UserDefaults& store = tl::UserDefaults::getInstance();
        store.setBoolForKey("com.qz.ducts.rate.c", true);
        store.flushInBackground();
        QVInterface::rateApp();
      });
  auto* quit =
      tl::MenuItemSprite::create(exitButtonImage("exitButton3.png", "I'll be back", 72, 0, nullptr, 0.0f),
                                 exitButtonImage("exitButton3.png", "I'll be back", 72, 0, nullptr, kPressedDrop),
                                 [this](tl::Ref*) { menuCloseCallback(); });
  const float buttonHeight = back->getContentSize().height;
  const float centre = std::floor((byeY - bye->getContentSize().height) / 2);
  tl::Menu* buttons = tl::Menu::create();
  if (QVInterface::isStoreUnavailable()) {
    // Nowhere to rate the game: the other two share the middle.
    back->setPosition(w / 2, centre + 0.575f * buttonHeight);
    quit->setPosition(w / 2, centre - 0.575f * buttonHeight);
    buttons->addChild(back);
    buttons->addChild(quit);
  } else {
    back->setPosition(w / 2, centre + 1.15f * buttonHeight);
    rate->setPosition(w / 2, centre);
    quit->setPosition(w / 2, centre - 1.15f * buttonHeight);
    for (tl::MenuItemSprite* item : {back, rate, quit}) buttons->addChild(item);
  }
  buttons->setPosition(0.0f, 0.0f);
  exitContent_->addChild(buttons, 2, 2);
}

void MainScene::setExitScreenVisible(bool visible) {
  if (!exitScreen_) return;
  if (visible) {
    QVInterface::hideBanner();
  } else {
    QVInterface::showBanner();
  }
  exitScreen_->setVisible(visible);
}
