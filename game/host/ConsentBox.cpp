/*
 * Builds the consent notice as a layer and carries the player's answer to the host. The frame
 * comes first because it sets the content height the texts are placed from, and the texts come
 * before the menu because the privacy link is placed after the last of them. Either answer button
 * ends in answer(), which reports the choice, hides the box and runs the owner's callback.
 * getConsentScene wraps the box in a scene whose callback fades to the next one.
 */
#include "game/host/ConsentBox.h"
#include "game/data/FontFiles.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TransitionFade.h"
#include "game/host/HostLook.h"
#include "game/host/QVInterface.h"
#include "game/host/ScreenFit.h"

namespace {

constexpr const char* kRegularFont = kTitilliumFont;
constexpr const char* kBoldFont = kTitilliumBoldFont;
constexpr const char* kButtonFrame = "pButton.png";
constexpr float kTextSize = 28.0f;
constexpr float kTextGap = 30.0f;
constexpr float kLinkGap = 6.0f;
constexpr float kButtonInset = 200.0f;
constexpr float kButtonY = 115.0f;

// Both constants below fill this by position, so a field that is added or moved here has to be
// changed in each of them too.
struct ConsentLook {
  const char* capFrame;
  const char* middleFrame;
  tl::Color3B button, agree, deny, title, body, link, background;
};

constexpr ConsentLook kLightsOn{"pConsentBright1.png", "pConsentBright2.png", {78, 79, 93},
                                {255, 170, 59},        {130, 131, 146},       {233, 233, 233},
                                {205, 205, 205},       {254, 169, 58},        {250, 244, 225}};
constexpr ConsentLook kLightsOff{"pConsentDark1.png", "pConsentDark2.png", {236, 232, 221},
                                 {30, 174, 221},      {199, 194, 187},     {78, 66, 75},
                                 {78, 66, 75},        {43, 160, 194},      {60, 57, 64}};

// The box can be built before the database exists (a test, a tool); it then shows the light theme.
bool lightsOn() { return hostLightsOn(); }
const ConsentLook& look(bool lights) { return lights ? kLightsOn : kLightsOff; }

void playSound(SoundEffect n) { hostPlaySound(n); }

// The host breaks lines with a line feed followed by a carriage return.
std::string joinLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    // The break goes only between lines, so a single line comes back unchanged. buildMenu depends
    // on that when it appends the link's words to the last text.
    if (!text.empty()) text += "\n\r";
    text += line;
  }
  return text;
}

// The order matters: the first three texts decide the width of the block, and the last is the
// lead-in that the privacy link continues.
const std::array<std::string, ConsentBox::kTextCount>& bodyTexts() {
  static const std::array<std::string, ConsentBox::kTextCount> texts = {
      joinLines({"We care about your privacy and want to inform you", "why and how we make use of your data.",
                 "We use third party networks that are able to display",
                 "personalized advertisements based on the data we", "collect from you.",
                 "Those data include your demographic data."}),
      joinLines({"By agreeing to this notice you shall receive", "advertisements that are relevant to you."}),
      joinLines({"By denying to this notice we won't send", "personalized data to third parties and you shall",
                 "only receive ads that aren't relevant to you."}),
      joinLines({"For more information visit our"}),
  };
  return texts;
}

tl::Label* makeLabel(const std::string& text, const char* font, float size, const tl::Color3B& color) {
  tl::Label* label = tl::Label::createWithTTF(text, font, size);
  if (label) label->setColor(color);
  return label;
}

}  // namespace

tl::MenuItemSprite* createLabelledButton(const tl::Color3B& tint, const std::string& text, const std::string& font,
                                         const tl::Color3B& textColor, const std::function<void()>& action) {
  // The item takes one sprite for its normal state and one for its pressed state. Each gets its
  // own label, so the text stays while the button is held.
  tl::Sprite* images[2] = {tl::Sprite::createWithSpriteFrameName(kButtonFrame),
                           tl::Sprite::createWithSpriteFrameName(kButtonFrame)};
  for (tl::Sprite* image : images) {
    // Without its frame there is no button, and callers must check for null. A missing label only
    // leaves the button blank.
    if (!image) return nullptr;
    image->setColor(tint);
    tl::Label* label = makeLabel(text, font.c_str(), 60, textColor);
    if (!label) continue;
    const tl::Size size = image->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    image->addChild(label, 1);
  }
  // The action is captured by value, because the tap comes after the caller's function object may
  // be gone.
  return tl::MenuItemSprite::create(images[0], images[1], [action](tl::Ref*) {
    if (action) action();
  });
}

bool ConsentBox::getIsEuCitizen() { return QVInterface::getIsEuCitizen(); }
void ConsentBox::giveConsent(bool personalised) { QVInterface::giveConsent(personalised); }
bool ConsentBox::getConsentValue() { return QVInterface::getConsentValue(); }
void ConsentBox::visitPrivacy() { QVInterface::visitPrivacy(); }
bool ConsentBox::needToShow() { return getIsEuCitizen() && !QVInterface::consentFBoot(); }

ConsentBox* ConsentBox::create(const Callback& callback) {
  auto* box = new ConsentBox();
  return tl::finishCreate(box, box->init(callback));
}

tl::Scene* ConsentBox::getConsentScene(const std::function<tl::Scene*()>& next) {
  // No backdrop node is added to the scene, so the clear colour supplies the background around the
  // box.
  tl::Director::getInstance().setClearColor(tl::Color4F(look(lightsOn()).background, 1.0f));
  tl::Scene* scene = tl::Scene::create();
  if (!scene) return nullptr;
  scene->setName(kSceneName);
  // next is copied into the callback and runs only after the answer, so the following scene is not
  // built before then. If next is empty or returns null, the consent scene stays in place.
  ConsentBox* box = create([next] {
    if (tl::Scene* game = next ? next() : nullptr) {
      tl::Director::getInstance().replaceScene(tl::TransitionFade::create(1.0f, game));
    }
  });
  if (box) scene->addChild(box);
  return scene;
}

bool ConsentBox::init(const Callback& callback) {
  if (!tl::Layer::init()) return false;
  callback_ = callback;
  const bool lights = lightsOn();
  buildFrame(lights);
  buildTexts(lights);
  buildMenu(lights);
  return true;
}

void ConsentBox::buildFrame(bool lights) {
  const ConsentLook& theme = look(lights);
  tl::Sprite* leftCap = tl::Sprite::createWithSpriteFrameName(theme.capFrame);
  tl::Sprite* middle = tl::Sprite::createWithSpriteFrameName(theme.middleFrame);
  tl::Sprite* rightCap = tl::Sprite::createWithSpriteFrameName(theme.capFrame);
  const tl::Size cap = leftCap->getContentSize();
  const float middleWidth = middle->getContentSize().width;
  // Frames too wide for the box would turn the middle inside out; it then keeps no width at all.
  const float stretched = std::max(0.0f, kWidth - 2 * cap.width);
  for (tl::Sprite* part : {leftCap, middle, rightCap}) part->setAnchorPoint(tl::Vec2(0, 0));
  leftCap->setPosition(0, 0);
  middle->setPosition(cap.width, 0);
  // With caps 100 wide and a middle 10 wide, the middle has to cover 782 - 200 = 582, a scale of
  // 58.2. The test avoids dividing by a zero width.
  middle->setScaleX(middleWidth > 0 ? stretched / middleWidth : 0.0f);
  rightCap->setFlippedX(true);
  // Starts where the stretched middle ends: at 682 for caps 100 wide, which brings its right edge
  // to 782.
  rightCap->setPosition(cap.width + stretched, 0);
  addChild(leftCap);
  addChild(middle);
  addChild(rightCap);

  // The cap alone decides the height of the box, and buildTexts measures downward from it.
  setContentSize(tl::Size(kWidth, cap.height));
  // Placing and scaling then work about the middle of the box instead of its lower left corner.
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(tl::Vec2(0.5f, 0.5f));
  centreAndFit(*this, tl::Director::getInstance().getVisibleSize());
}

void ConsentBox::buildTexts(bool lights) {
  const ConsentLook& theme = look(lights);
  const float height = getContentSize().height;
  if (tl::Label* title = makeLabel("Consent Notice", kRegularFont, 60, theme.title)) {
    title->setPosition(kWidth / 2, height - 70);
    addChild(title, 1, kTitleTag);
  }

  std::array<tl::Label*, kTextCount> texts{};
  float widest = 0;
  for (int i = 0; i < kTextCount; ++i) {
    texts[i] = makeLabel(bodyTexts()[i], kRegularFont, kTextSize, theme.body);
    // All labels are made and measured before any is added. If one is missing, no body text
    // appears and lastText_ stays null, so buildMenu leaves out the link as well.
    if (!texts[i]) return;
    texts[i]->setAnchorPoint(tl::Vec2(0, 1));
    if (i < 3) widest = std::max(widest, texts[i]->getContentSize().width);
  }
  // The texts share one left edge that centres the widest of the first three; the margin it leaves at the
  // sides is also kept below the title.
  const float margin = (kWidth - widest) / 2;
  // If the widest text is 700, the margin is (782 - 700) / 2 = 41 and the first text starts 181
  // below the top of the box.
  float top = height - 140 - margin;
  for (int i = 0; i < kTextCount; ++i) {
    texts[i]->setPosition(margin, top);
    addChild(texts[i], 0, kFirstTextTag + i);
    // The anchor is the top left corner, so each text hangs down from top and the next one starts
    // a gap below its end.
    top -= texts[i]->getContentSize().height + kTextGap;
  }
  lastText_ = texts[kTextCount - 1];
}

void ConsentBox::buildMenu(bool lights) {
  const ConsentLook& theme = look(lights);
  tl::Menu* menu = tl::Menu::create();
  // At the origin of the box, menu coordinates equal box coordinates, so the link can be placed
  // from lastText_'s position.
  menu->setPosition(0, 0);
  menu->setAnchorPoint(tl::Vec2(0, 0));
  addChild(menu, 1, kMenuTag);

  if (lastText_) {
    tl::Label* normal = makeLabel("privacy policy", kRegularFont, kTextSize, theme.link);
    tl::Label* pressed = makeLabel("privacy policy", kRegularFont, kTextSize, theme.link);
    if (normal && pressed) {
      tl::MenuItemSprite* link = tl::MenuItemSprite::create(normal, pressed, [](tl::Ref*) { visitPrivacy(); });
      link->setAnchorPoint(tl::Vec2(0, 1));
      // The link continues the sentence after a word space: it starts where it would in one line of text.
      tl::Label* line = makeLabel(bodyTexts()[kTextCount - 1] + " privacy policy", kRegularFont, kTextSize, theme.link);
      // line is only measured and never added. If the whole sentence is 400 wide and the link
      // alone 150, the link starts at 250, which includes the word space; without line, a fixed
      // gap stands in for that space.
      const float linkX = line ? line->getContentSize().width - normal->getContentSize().width
                               : lastText_->getContentSize().width + kLinkGap;
      link->setPosition(lastText_->getPositionX() + linkX, lastText_->getPositionY());
      menu->addChild(link, 0, kPrivacyLinkTag);
    }
  }

  // The first tap is final: once answered_ is set, a tap on either button plays no sound and sends
  // no second answer.
  tl::MenuItemSprite* deny = createLabelledButton(theme.button, "Deny", kBoldFont, theme.deny, [this] {
    if (answered_) return;
    playSound(SoundEffect::ButtonBack);
    answer(false);
  });
  tl::MenuItemSprite* agree = createLabelledButton(theme.button, "I Agree", kBoldFont, theme.agree, [this] {
    if (answered_) return;
    playSound(SoundEffect::ButtonPress);
    answer(true);
  });
  if (deny) {
    deny->setPosition(kButtonInset, kButtonY);
    menu->addChild(deny, 0, kDenyTag);
  }
  if (agree) {
    // Mirrors the Deny button, 200 from the right edge: 782 - 200 = 582.
    agree->setPosition(kWidth - kButtonInset, kButtonY);
    menu->addChild(agree, 0, kAgreeTag);
  }
}

void ConsentBox::answer(bool personalised) {
  // Set before the host call and the callback, so code they run already finds the box answered.
  answered_ = true;
  giveConsent(personalised);
  setVisible(false);
  // The callback may replace the scene or drop the last reference to this box; keep it alive until done.
  retain();
  // The call runs on a copy, so it is unaffected if callback_ is changed meanwhile.
  const Callback callback = callback_;
  if (callback) callback();
  // This may destroy the box, so no member may be used after it.
  release();
}

// Uses the same helper as buildFrame, so a resize places the box just as building it at that size
// would.
void ConsentBox::onVisibleSizeChanged(const tl::Size& visibleSize) { centreAndFit(*this, visibleSize); }
