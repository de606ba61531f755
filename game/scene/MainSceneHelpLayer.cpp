// The help layer of the "i" button: two pictures with an arrow between them and a few lines of coloured text
// that tell the rules of the current mode; a tap anywhere closes it.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/scene/MainScene.h"
#include "game/data/FontFiles.h"
#include "game/scene/SceneText.h"

namespace {

// Room left between the help band and the "Next" button above it.
constexpr float kHelpBandClearance = 12.0f;
// Picture widths the two pictures need side by side: a third of one at each edge, one between their middles,
// and their growth while they pulse.
constexpr float kPicturesSpan = 2.9f;

enum class Ink { Normal, Highlight, Emphasis, Green };

struct Fragment {
  Ink ink;
  const char* text;
};

using Line = std::vector<Fragment>;

enum class Finger { None, First, Second };

struct HelpPage {
  GameType gameType;
  const char* pictures[2];      // lights on
  const char* darkPictures[2];  // lights off; null when the same
  bool highlightTint;           // the pictures take the highlight colour instead of white
  Finger finger;
  float fingerAt;
  std::vector<Line> lines;
};

const std::vector<HelpPage>& helpPages() {
  using enum Ink;
  static const std::vector<HelpPage> pages = {
      {GameType::ColorLoops,
       {"tutorialColorLoopsBright1.png", "tutorialColorLoopsBright2.png"},
       {"tutorialColorLoopsDark1.png", "tutorialColorLoopsDark2.png"},
       false,
       Finger::First,
       0.5f,
       {{{Normal, "Tap on the cells to rotate them. To complete"}},
        {{Normal, "the stage"}, {Highlight, "every piece"}, {Normal, "needs to be"}, {Highlight, "connected!"}}}},
      {GameType::PipeConnect,
       {"tutorialDragConnectBright1.png", "tutorialDragConnectBright2.png"},
       {"tutorialDragConnectDark1.png", "tutorialDragConnectDark2.png"},
       false,
       Finger::Second,
       0.5f,
       {{{Highlight, "Drag"}, {Normal, "and"}, {Highlight, "drop"}, {Normal, "the pieces from below onto the board."}},
        {{Normal, "Connect the colors and keep the paths"}, {Emphasis, "closed."}}}},
      {GameType::Slide,
       {"tutorialSlideBright1.png", "tutorialSlideBright2.png"},
       {"tutorialSlideDark1.png", "tutorialSlideDark2.png"},
       false,
       Finger::None,
       0.0f,
       {{{Normal, "Touch and swipe over the blocks to move them."}},
        {{Normal, "Complete the path and keep it"}, {Emphasis, "closed!"}}}},
      {GameType::ColorConnect,
       {"tutorialFlow1.png", "tutorialFlow2.png"},
       {nullptr, nullptr},
       false,
       Finger::Second,
       0.45f,
       {{{Normal, "Draw lines starting from a dot and connect them with"}},
        {{Normal, "dots of the"}, {Highlight, "same color."}, {Normal, "To complete a stage the"}},
        {{Emphasis, "whole board"}, {Normal, "needs to be"}, {Emphasis, "filled"}}}},
      {GameType::NumberMaze,
       {"tutorialOneLineBright1.png", "tutorialOneLineBright2.png"},
       {"tutorialOneLineDark1.png", "tutorialOneLineDark2.png"},
       false,
       Finger::None,
       0.0f,
       {{{Normal, "Draw a line from"},
         {Highlight, "0"},
         {Normal, "to the last digit in"},
         {Highlight, "ascending"},
         {Normal, "order."}},
        {{Emphasis, "All"},
         {Normal, "of the"},
         {Emphasis, "smaller dots"},
         {Normal, "need to be connected as well."}}}},
      {GameType::CrossPath,
       {"tutorialCross1.png", "tutorialCross2.png"},
       {nullptr, nullptr},
       false,
       Finger::Second,
       0.5f,
       {{{Highlight, "Fill the grid"}, {Normal, "by drawing"}, {Emphasis, "straight lines only."}},
        {{Normal, "The numbers indicate how many tiles a source can fill."}}}},
      {GameType::Blocks,
       {"tutorialLineBlocksBright1.png", "tutorialLineBlocksBright2.png"},
       {"tutorialLineBlocksDark1.png", "tutorialLineBlocksDark2.png"},
       false,
       Finger::Second,
       0.44f,
       {{{Highlight, "Drag"}, {Normal, "and"}, {Highlight, "drop"}, {Normal, "the pieces from below onto the board."}},
        {{Green, "Cover"},
         {Normal, "all the"},
         {Green, "dots"},
         {Normal, "and"},
         {Emphasis, "don't overlap"},
         {Normal, "lines."}}}},
      {GameType::OneLine,
       {"tutorialOneLine2Bright1.png", "tutorialOneLine2Bright2.png"},
       {"tutorialOneLine2Dark1.png", "tutorialOneLine2Dark2.png"},
       false,
       Finger::Second,
       0.44f,
       {{{Normal, "Draw a line and fill"},
         {Highlight, "all"},
         {Normal, "the"},
         {Highlight, "tiles"},
         {Normal, "on the board"}}}},
      {GameType::Loops,
       {"tutorialLoops1_split2.png", "tutorialLoops2_split1.png"},
       {nullptr, nullptr},
       true,
       Finger::First,
       0.5f,
       {{{Normal, "Tap on the parts to rotate them."}, {Highlight, "Every piece"}},
        {{Normal, "needs to be"}, {Highlight, "connected"}, {Normal, "to its neighbours!"}}}},
  };
  return pages;
}

// The loop page explains every turning mode that has no page of its own.
const HelpPage& pageFor(GameType gameType) {
  const std::vector<HelpPage>& pages = helpPages();
  for (const HelpPage& page : pages) {
    if (page.gameType == gameType) return page;
  }
  return pages.back();
}

tl::Color3B inkColor(Ink ink, bool on) {
  switch (ink) {
    case Ink::Highlight:
      return on ? tl::Color3B(0, 185, 245) : tl::Color3B(23, 132, 183);
    case Ink::Emphasis:
      return on ? tl::Color3B(237, 12, 90) : tl::Color3B(206, 11, 89);
    case Ink::Green:
      return on ? tl::Color3B(152, 211, 23) : tl::Color3B(161, 213, 48);
    case Ink::Normal:
      break;
  }
  return on ? tl::Color3B(241, 241, 241) : tl::Color3B(90, 90, 90);
}

tl::Action* pulse(float before, float after, float scale = 1.0f) {
  const auto grow = [scale] {
    return tl::Sequence::create({tl::EaseBounceOut::create(tl::ScaleTo::create(1.0f, 1.2f * scale)),
                                 tl::EaseBounceOut::create(tl::ScaleTo::create(1.0f, scale))});
  };
  std::vector<tl::FiniteTimeAction*> steps;
  if (before > 0) steps.push_back(tl::DelayTime::create(before));
  steps.push_back(grow());
  if (after > 0) steps.push_back(tl::DelayTime::create(after));
  return tl::RepeatForever::create(tl::Sequence::create(steps));
}

}  // namespace

void MainScene::showHelpLayer() {
  const bool on = lightsOn();
  const HelpPage& page = pageFor(gameType());
  buttonMenu_->setVisible(false);
  removeChildByTag(kHelpLayerTag);

  // Lines first: the panel's height follows from them.
  struct BuiltLine {
    std::vector<tl::Label*> parts;
    float width = 0.0f;
    float pitch = 0.0f;
  };
  std::vector<BuiltLine> lines;
  float textHeight = 0.0f;
  float widest = 0.0f;
  const float gap = wordGap(kAsenineFont, 52, 8.0f);
  for (const Line& line : page.lines) {
    BuiltLine built;
    for (const Fragment& fragment : line) {
      tl::Label* label = tl::Label::createWithTTF(fragment.text, kAsenineFont, 52);
      label->setColor(inkColor(fragment.ink, on));
      label->setAnchorPoint(tl::Vec2(0.0f, 1.0f));
      built.width += (built.parts.empty() ? 0.0f : gap) + label->getContentSize().width;
      built.parts.push_back(label);
    }
    widest = std::max(widest, built.width);
    lines.push_back(std::move(built));
  }
  // All lines shrink alike when the widest would not fit the screen.
  const float textScale = widest > 0.94f * visible_.width ? 0.94f * visible_.width / widest : 1.0f;
  for (BuiltLine& line : lines) {
    line.width *= textScale;
    line.pitch = line.parts.empty() ? 0.0f : 1.4f * textScale * line.parts.front()->getContentSize().height;
    textHeight += line.pitch;
  }

  const bool dark = !on && page.darkPictures[0];
  tl::Sprite* first = tl::Sprite::createWithSpriteFrameName(dark ? page.darkPictures[0] : page.pictures[0]);
  tl::Sprite* second = tl::Sprite::createWithSpriteFrameName(dark ? page.darkPictures[1] : page.pictures[1]);
  // The two pictures stand a third of a picture in from the edges; a screen narrower than that layout (with room
  // for their pulse) would make them overlap, so they shrink to fit it.
  const tl::Size frame = first->getContentSize();
  const float pictureScale = frame.width > 0 ? std::min(1.0f, visible_.width / (kPicturesSpan * frame.width)) : 1.0f;
  const tl::Size picture(frame.width * pictureScale, frame.height * pictureScale);
  const float panelHeight = std::floor(textHeight + 1.6f * picture.height + 30);
  const tl::Color3B panelColor = on ? tl::Color3B(53, 56, 61) : tl::Color3B(247, 247, 247);
  tl::LayerColor* panel = tl::LayerColor::create(tl::Color4B(panelColor, 255), visible_.width, panelHeight);
  panel->setAnchorPoint(tl::Vec2(0.5f, 0.5f));
  panel->setIgnoreAnchorPointForPosition(false);
  // The band sits at two thirds of the height, but never over the "Next" button above it.
  float panelY = 0.66f * visible_.height;
  if (const tl::MenuItemSprite* next = getButton(SceneButton::Next); next && next->isVisible()) {
    const float nextBottom = next->getPositionY() - next->getContentSize().height;
    panelY = std::min(panelY, nextBottom - kHelpBandClearance - panelHeight / 2);
  }
  panel->setPosition(visible_.width / 2, panelY);

  const float pictureY = panelHeight - picture.height / 3 - picture.height / 2;
  const float firstX = picture.width / 3 + picture.width / 2;
  const tl::Color3B tint = page.highlightTint ? inkColor(Ink::Highlight, on) : tl::Color3B::WHITE;
  first->setPosition(firstX, pictureY);
  second->setPosition(visible_.width - firstX, pictureY);
  for (tl::Sprite* sprite : {first, second}) {
    sprite->setColor(tint);
    panel->addChild(sprite, 1);
  }
  tl::Sprite* arrow = tl::Sprite::createWithSpriteFrameName("tutorialArrow.png");
  arrow->setColor(inkColor(Ink::Normal, on));
  arrow->setPosition(visible_.width / 2, pictureY);
  panel->addChild(arrow, 1);
  if (page.finger != Finger::None) {
    tl::Sprite* finger = tl::Sprite::createWithSpriteFrameName("tutorialFinger.png");
    if (page.finger == Finger::First) {
      finger->setAnchorPoint(tl::Vec2(1.0f, 1.0f));
      finger->setPosition(50.0f, 9 + page.fingerAt * frame.height);
      first->addChild(finger, 1);
    } else {
      finger->setFlippedX(true);
      finger->setAnchorPoint(tl::Vec2(0.0f, 1.0f));
      finger->setPosition(frame.width - 50, 9 + (1 - page.fingerAt) * frame.height);
      second->addChild(finger, 1);
    }
  }
  first->setScale(pictureScale);
  second->setScale(pictureScale);
  first->runAction(pulse(0.0f, 3.0f, pictureScale));
  arrow->runAction(pulse(1.5f, 1.5f));
  second->runAction(pulse(3.0f, 0.0f, pictureScale));

  float top = textHeight + 30;
  for (const BuiltLine& line : lines) {
    float x = (visible_.width - line.width) / 2;
    for (tl::Label* label : line.parts) {
      label->setScale(textScale);
      label->setPosition(x, top);
      panel->addChild(label, 1);
      x += (label->getContentSize().width + gap) * textScale;
    }
    top -= line.pitch;
  }

  tl::Node* help = tl::Node::create();
  help->addChild(panel, 0);
  tl::Layer* screen = tl::Layer::create();
  screen->setContentSize(visible_);
  auto* closer = tl::MenuItemSprite::create(screen, nullptr, [this](tl::Ref*) {
    playSE(SoundEffect::ButtonPress);
    flags_.helpShowing = false;
    setBarAndInfoVisible(true);
    removeChildByTag(kHelpLayerTag);
  });
  closer->setPosition(visible_.width / 2, visible_.height / 2);
  tl::Menu* closeMenu = tl::Menu::create({closer});
  closeMenu->setPosition(0.0f, 0.0f);
  help->addChild(closeMenu, 100);
  addChild(help, 190, kHelpLayerTag);
  flags_.helpShowing = true;
  infoMenu_->setVisible(false);
}
