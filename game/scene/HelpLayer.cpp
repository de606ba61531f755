#include "game/scene/HelpLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/data/FontFiles.h"
#include "game/scene/SceneText.h"

namespace {

// Room left between the help band and whatever limits it from above.
constexpr float kHelpBandClearance = 12.0f;
// Picture widths the two pictures need side by side besides the arrow between them: a third of one at each edge,
// one between their middles, and their growth while they pulse.
constexpr float kPicturesSpan = 2.9f;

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

tl::Color3B HelpLayer::inkColor(HelpInk ink, bool on) {
  switch (ink) {
    case HelpInk::Highlight: return on ? tl::Color3B(0, 185, 245) : tl::Color3B(23, 132, 183);
    case HelpInk::Emphasis: return on ? tl::Color3B(237, 12, 90) : tl::Color3B(206, 11, 89);
    case HelpInk::Green: return on ? tl::Color3B(152, 211, 23) : tl::Color3B(161, 213, 48);
    case HelpInk::Normal: break;
  }
  return on ? tl::Color3B(241, 241, 241) : tl::Color3B(90, 90, 90);
}

tl::Node* HelpLayer::build(const HelpPage& page, const tl::Size& visible, bool lightsOn, float bandCeiling,
                           std::function<void()> onClose) {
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
  for (const HelpLine& line : page.lines) {
    BuiltLine built;
    for (const HelpFragment& fragment : line) {
      tl::Label* label = tl::Label::createWithTTF(fragment.text, kAsenineFont, 52);
      label->setColor(inkColor(fragment.ink, lightsOn));
      label->setAnchorPoint(tl::Vec2(0.0f, 1.0f));
      built.width += (built.parts.empty() ? 0.0f : gap) + label->getContentSize().width;
      built.parts.push_back(label);
    }
    widest = std::max(widest, built.width);
    lines.push_back(std::move(built));
  }
  // All lines shrink alike when the widest would not fit the screen.
  const float textScale = widest > 0.94f * visible.width ? 0.94f * visible.width / widest : 1.0f;
  for (BuiltLine& line : lines) {
    line.width *= textScale;
    line.pitch = line.parts.empty() ? 0.0f : 1.4f * textScale * line.parts.front()->getContentSize().height;
    textHeight += line.pitch;
  }

  const bool dark = !lightsOn && page.darkPictures[0];
  tl::Sprite* first = tl::Sprite::createWithSpriteFrameName(dark ? page.darkPictures[0] : page.pictures[0]);
  tl::Sprite* second = tl::Sprite::createWithSpriteFrameName(dark ? page.darkPictures[1] : page.pictures[1]);
  tl::Sprite* arrow = tl::Sprite::createWithSpriteFrameName("tutorialArrow.png");
  // The two pictures stand a third of a picture in from the edges of their span: the screen, or on a screen
  // wider than it is tall a centred square (at the screen's edges they would sit a desktop's width apart). A span
  // narrower than that layout (with room for their pulse and for the arrow between them) would make them
  // overlap, so they shrink to fit it.
  const float span = std::min(visible.width, visible.height);
  const float spanLeft = (visible.width - span) / 2;
  const tl::Size frame = first->getContentSize();
  const float room = span - arrow->getContentSize().width;
  const float pictureScale = frame.width > 0 ? std::clamp(room / (kPicturesSpan * frame.width), 0.0f, 1.0f) : 1.0f;
  const tl::Size picture(frame.width * pictureScale, frame.height * pictureScale);
  const float panelHeight = std::floor(textHeight + 1.6f * picture.height + 30);
  const tl::Color3B panelColor = lightsOn ? tl::Color3B(53, 56, 61) : tl::Color3B(247, 247, 247);
  tl::LayerColor* panel = tl::LayerColor::create(tl::Color4B(panelColor, 255), visible.width, panelHeight);
  panel->setAnchorPoint(tl::Vec2(0.5f, 0.5f));
  panel->setIgnoreAnchorPointForPosition(false);
  // The band sits at two thirds of the height, but never over the "Next" button above it.
  float panelY = 0.66f * visible.height;
  panelY = std::min(panelY, bandCeiling - kHelpBandClearance - panelHeight / 2);
  panel->setPosition(visible.width / 2, panelY);

  const float pictureY = panelHeight - picture.height / 3 - picture.height / 2;
  const float firstX = picture.width / 3 + picture.width / 2;
  const tl::Color3B tint = page.highlightTint ? inkColor(HelpInk::Highlight, lightsOn) : tl::Color3B::WHITE;
  first->setPosition(spanLeft + firstX, pictureY);
  second->setPosition(spanLeft + span - firstX, pictureY);
  for (tl::Sprite* sprite : {first, second}) {
    sprite->setColor(tint);
    panel->addChild(sprite, 1);
  }
  arrow->setColor(inkColor(HelpInk::Normal, lightsOn));
  arrow->setPosition(visible.width / 2, pictureY);
  panel->addChild(arrow, 1);
  if (page.finger != HelpFinger::None) {
    tl::Sprite* finger = tl::Sprite::createWithSpriteFrameName("tutorialFinger.png");
    if (page.finger == HelpFinger::First) {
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
    float x = (visible.width - line.width) / 2;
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
  screen->setContentSize(visible);
  auto* closer = tl::MenuItemSprite::create(screen, nullptr, [onClose](tl::Ref*) {
    if (onClose) onClose();
  });
  closer->setPosition(visible.width / 2, visible.height / 2);
  tl::Menu* closeMenu = tl::Menu::create({closer});
  closeMenu->setPosition(0.0f, 0.0f);
  help->addChild(closeMenu, 100);
  return help;
}
