/*
 * Builds a panel that slides up from the lower edge with items for sound, other games, privacy and
 * ad consent. init() runs in a fixed order: the background sets the panel's size, the items are
 * made and then placed by that size, and the labels hang from the placed items. The promotion and
 * consent items are optional, and the layout changes with them. While a dialog opened from here is
 * up, optionsMenu is disabled, and the dialog's callback enables it again. Dialogs are added to
 * the panel's parent, so their callbacks first test alive_ in case the panel has gone.
 */
#include "game/menus/OptionsPanel.h"
#include "game/data/FontFiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/host/ConsentBox.h"
#include "game/host/QVCrossPromo.h"
#include "game/host/QVInterface.h"

namespace {

constexpr const char* kRegularFont = kTitilliumFont;
constexpr const char* kBoldFont = kTitilliumBoldFont;
// A pressed button shows its picture this much lower.
constexpr float kPressDepth = 4.0f;
constexpr float kSoundLabelGap = 5.0f;
// Between the labels of the first row and the privacy policy's button in the European layout.
constexpr float kSecondRowGap = 24.0f;
constexpr int kItemZ = 1;
constexpr int kLabelZ = 2;

const char* consentText(bool personalised) { return personalised ? "Personalized" : "Not Personalized"; }

tl::Sprite* image(const char* name, bool isFile) {
  return isFile ? tl::Sprite::create(name) : tl::Sprite::createWithSpriteFrameName(name);
}

// The picture at (0, 4) over the same picture at (0, 0) while pressed.
tl::MenuItemSprite* raisedItem(const char* name, bool isFile, const std::function<void()>& action) {
  // One picture, two sprites, because each state needs its own position. A missing picture gives
  // null, which makes the whole panel fail in buildItems(), except for the consent item.
  tl::Sprite* normal = image(name, isFile);
  tl::Sprite* pressed = image(name, isFile);
  if (!normal || !pressed) return nullptr;
  normal->setPosition(0, kPressDepth);
  pressed->setPosition(0, 0);
  return tl::MenuItemSprite::create(normal, pressed, [action](tl::Ref*) { action(); });
}

// Takes the item's position as its centre and y as growing upwards: an item at y 200 and 60 high
// ends at 170.
float lowerEdge(const tl::Node* item) { return item->getPositionY() - item->getContentSize().height / 2; }

}  // namespace

// The panel is dark in the light theme and light in the dark theme.
struct OptionsPanel::Look {
  tl::Color3B header, body, text;
  // The first five name sprite frames; privacyFile names an image file, so buildItems() passes
  // true for it.
  const char *soundOn, *soundOff, *crossPromo, *consent, *close, *privacyFile;
};

OptionsPanel* OptionsPanel::create(const Handlers& handlers) {
  auto* panel = new OptionsPanel();
  return tl::finishCreate(panel, panel->init(handlers));
}

bool OptionsPanel::init(const Handlers& handlers) {
  static const Look kLightsOn{{66, 67, 81},
                              {78, 79, 93},
                              {227, 224, 212},
                              "titleSoundOnBright.png",
                              "titleSoundOffBright.png",
                              "titleMoreGamesBright.png",
                              "titlePrivacyBright.png",
                              "hCloseBright.png",
                              "buttonPrivacyBright.png"};
  static const Look kLightsOff{{228, 218, 203},        {236, 232, 221},         {85, 76, 82},
                               "titleSoundOnDark.png", "titleSoundOffDark.png", "titleMoreGamesDark.png",
                               "titlePrivacyDark.png", "hCloseDark.png",        "buttonPrivacyDark.png"};
  if (!tl::Layer::init()) return false;
  handlers_ = handlers;
  const Look& look = GameDB::getInstance()->lightsOn ? kLightsOn : kLightsOff;
  buildBackground(look);
  buildItems(look);
  // buildItems() reports a missing item by leaving the menu unmade; the two steps after this use
  // the required items without a check.
  if (!optionsMenu) return false;
  placeItems();
  buildLabels(look);
  return true;
}

void OptionsPanel::buildBackground(const Look& look) {
  const float width = tl::Director::getInstance().getVisibleSize().width;
  tl::Label* title = tl::Label::createWithTTF("Options", kRegularFont, 50);
  const float titleHeight = title ? title->getContentSize().height : 0.0f;
  // The title gets half its height free above and below: 60 high, it makes a header of 120 and
  // sits at 60. If the title cannot be made, the header has no height.
  headerHeight_ = 2 * titleHeight;
  tl::LayerColor* header = tl::LayerColor::create(tl::Color4B(look.header, 255), width, headerHeight_);
  header->setPosition(0, kBodyHeight);
  tl::LayerColor* body = tl::LayerColor::create(tl::Color4B(look.body, 255), width, kBodyHeight);
  body->setPosition(0, 0);
  addChild(body, 0);
  addChild(header, 0);
  if (title) {
    title->setColor(look.text);
    title->setPosition(width / 2, headerHeight_ / 2);
    header->addChild(title, 1, kTitleTag);
  }
  setContentSize(tl::Size(width, headerHeight_ + kBodyHeight));
}

void OptionsPanel::buildItems(const Look& look) {
  closeItem = raisedItem(look.close, false, [this] {
    GameDB::getInstance()->playSE(SoundEffect::ButtonBack);
    if (handlers_.closeRequested) handlers_.closeRequested();
  });
  soundOnItem = raisedItem(look.soundOn, false, [this] { onSoundOn(); });
  soundOffItem = raisedItem(look.soundOff, false, [this] { onSoundOff(); });
  // Without a store there are no other games to get: the promotion's button is not made at all (one made and
  // left out of the menu would be freed with the frame while the panel still pointed at it).
  promoShown_ = !QVInterface::isStoreUnavailable();
  if (promoShown_) crossPromoItem = raisedItem(look.crossPromo, false, [this] { onCrossPromo(); });
  privacyItem = raisedItem(look.privacyFile, true, [] { QVInterface::showPrivacyInfo(); });
  // Not part of the check below: when it is missing, the privacy button takes the last place of
  // the row and there is no second row.
  if (ConsentBox::getIsEuCitizen()) consentItem = raisedItem(look.consent, false, [this] { onConsent(); });
  if (!closeItem || !soundOnItem || !soundOffItem || (promoShown_ && !crossPromoItem) || !privacyItem) return;

  optionsMenu = tl::Menu::create();
  optionsMenu->setPosition(0, 0);
  optionsMenu->setAnchorPoint(tl::Vec2(0, 0));
  for (tl::MenuItemSprite* item : {closeItem, soundOnItem, soundOffItem, crossPromoItem, privacyItem, consentItem}) {
    if (item) optionsMenu->addChild(item);
  }
  addChild(optionsMenu, kItemZ);
  // The state label does not exist yet, so this only settles which of the two switches is visible;
  // buildLabels() writes the text itself.
  setSoundShown(GameDB::getInstance()->audioEnabled);
}

void OptionsPanel::placeItems() {
  const float width = getContentSize().width;
  const float top = kBodyHeight - soundOnItem->getContentSize().height;
  // Three places at a quarter, a half and three quarters across; two at a third and two thirds.
  const float first = promoShown_ ? width / 4 : width / 3;
  // At a width of 720 the row stands at 180, 360 and 540, or at 240 and 480 without the promotion.
  const float last = promoShown_ ? width * 3 / 4 : width * 2 / 3;
  soundOnItem->setPosition(first, top);
  soundOffItem->setPosition(soundOnItem->getPosition());
  if (crossPromoItem) crossPromoItem->setPosition(width / 2, top);
  (consentItem ? consentItem : privacyItem)->setPosition(last, top);
  const tl::Size close = closeItem->getContentSize();
  // With a button 80 by 80 on a panel 720 by 400 the centre is at (640, 380), so the button's
  // upper quarter stands out above the panel.
  closeItem->setPosition(width - close.width, getContentSize().height - close.height / 4);
}

void OptionsPanel::buildLabels(const Look& look) {
  // Returns the y just below the new text, where the next line starts; this holds because the
  // anchors passed in have their y at 1. If the label cannot be made, top comes back unchanged and
  // the next line moves up.
  auto addLabel = [&](const char* text, const char* font, float size, const tl::Vec2& anchor, float x, float top) {
    tl::Label* label = tl::Label::createWithTTF(text, font, size);
    if (!label) return top;
    label->setColor(look.text);
    label->setAnchorPoint(anchor);
    label->setPosition(x, top);
    addChild(label, kLabelZ);
    return top - label->getContentSize().height;
  };
  // Two lines under an item: the first with its top at the item's lower edge, the second right below it.
  auto caption = [&](const tl::Node* item, const char* first, const char* firstFont, float firstSize,
                     const char* second, const char* secondFont, float secondSize) {
    const float x = item->getPositionX();
    const float below = addLabel(first, firstFont, firstSize, {0.5f, 1.0f}, x, lowerEdge(item));
    return addLabel(second, secondFont, secondSize, {0.5f, 1.0f}, x, below);
  };

  soundLabel = tl::Label::createWithTTF("Sound:", kRegularFont, 28);
  soundStateLabel = tl::Label::createWithTTF(GameDB::getInstance()->audioEnabled ? "ON" : "OFF", kBoldFont, 28);
  // Tracks the lowest point of the captions in the first row, by minimum since y grows upwards;
  // the European layout places the privacy button below it.
  float firstRowBottom = lowerEdge(soundOnItem);
  for (tl::Label* label : {soundLabel, soundStateLabel}) {
    if (!label) continue;
    label->setColor(look.text);
    label->setAnchorPoint(tl::Vec2(0, 1));
    addChild(label, kLabelZ);
    firstRowBottom = std::min(firstRowBottom, lowerEdge(soundOnItem) - label->getContentSize().height);
  }
  placeSoundLabels();

  if (promoShown_) {
    firstRowBottom =
        std::min(firstRowBottom, caption(crossPromoItem, "Our other", kRegularFont, 24, "GAMES", kBoldFont, 28));
  }
  if (consentItem) {
    const float x = consentItem->getPositionX();
    const float below = addLabel("Ad Type", kRegularFont, 28, {0.5f, 1.0f}, x, lowerEdge(consentItem));
    consentLabel = tl::Label::createWithTTF(consentText(ConsentBox::getConsentValue()), kBoldFont, 24);
    if (consentLabel) {
      consentLabel->setColor(look.text);
      consentLabel->setAnchorPoint(tl::Vec2(0.5f, 1.0f));
      consentLabel->setPosition(x, below);
      addChild(consentLabel, kLabelZ);
      firstRowBottom = std::min(firstRowBottom, below - consentLabel->getContentSize().height);
    }
    const float height = privacyItem->getContentSize().height;
    // From a lowest caption at 100 and a button 50 high, the centre comes to 100 - 24 - 25 = 51.
    privacyItem->setPosition(x, firstRowBottom - kSecondRowGap - height / 2);
  }
  // Comes last, because the caption follows the button and the button may just have moved to the
  // second row.
  caption(privacyItem, "Privacy", kRegularFont, 24, "Policy", kRegularFont, 24);
}

void OptionsPanel::placeSoundLabels() {
  if (!soundLabel || !soundStateLabel) return;
  // Both labels together are centred on the switch; the state's width changes with its text.
  const float together = soundLabel->getContentSize().width + kSoundLabelGap + soundStateLabel->getContentSize().width;
  // Labels 90 and 45 wide make 140 with the gap; around a switch at 180 they start at 110 and 205.
  const float left = soundOnItem->getPositionX() - together / 2;
  const float top = lowerEdge(soundOnItem);
  soundLabel->setPosition(left, top);
  soundStateLabel->setPosition(left + soundLabel->getContentSize().width + kSoundLabelGap, top);
}

// Changes only what is shown; the two sound handlers change the setting itself in GameDB.
void OptionsPanel::setSoundShown(bool on) {
  soundOnItem->setVisible(on);
  soundOffItem->setVisible(!on);
  if (soundStateLabel) {
    soundStateLabel->setString(on ? "ON" : "OFF");
    placeSoundLabels();
  }
}

void OptionsPanel::onVisibleSizeChanged(const tl::Size& size) {
  const float oldWidth = getContentSize().width;
  // The old width is a divisor below, so zero is turned away here, and by the negated test NaN
  // too.
  if (!(oldWidth > 0.0f) || size.width == oldWidth) return;
  const float grow = size.width - oldWidth;
  // Each part moves with the column it stands in.
  const auto column = [oldWidth](float x) {
    // The nearest of these shares of the width decides how much of the growth a part follows. From
    // 600 to 720 an item at 150 is in column 0.25 and moves by 30 to 180, again a quarter of the
    // width.
    constexpr float kColumns[] = {0.25f, 1.0f / 3, 0.5f, 2.0f / 3, 0.75f, 1.0f};
    float best = kColumns[0];
    for (float c : kColumns) {
      if (std::abs(x / oldWidth - c) < std::abs(x / oldWidth - best)) best = c;
    }
    return best;
  };
  const auto follow = [&](tl::Node* node) {
    node->setPositionX(node->getPositionX() + grow * column(node->getPositionX()));
  };
  for (tl::Node* child : getChildren()) {
    if (auto* band = dynamic_cast<tl::LayerColor*>(child)) {
      band->setContentSize(tl::Size(size.width, band->getContentSize().height));
      if (tl::Node* title = band->getChildByTag(kTitleTag)) title->setPositionX(size.width / 2);
    } else if (child == optionsMenu) {
      // The items are placed inside the menu, which itself stays at 0, so they are moved one by
      // one.
      for (tl::Node* item : optionsMenu->getChildren()) follow(item);
    } else {
      follow(child);
    }
  }
  // The next change measures its growth from this width.
  setContentSize(tl::Size(size.width, getContentSize().height));
}

// Ends any slide under way, then starts from y -400 for a panel 400 high and stops above the
// banner: at 50 for a banner of 50, at 0 without one.
void OptionsPanel::slideIn() {
  stopAllActions();
  setPosition(0, -getContentSize().height);
  // A host that reports a negative banner would leave the panel's lower edge off the screen.
  const float banner = static_cast<float>(std::max(0, QVInterface::getBannerHeight()));
  runAction(tl::MoveTo::create(kSlideTime, tl::Vec2(0, banner)));
}

void OptionsPanel::slideOut() {
  stopAllActions();
  // Nothing on a leaving panel answers any more.
  optionsMenu->setEnabled(false);
  // The question belongs to the panel; without it the answer would have nothing to return to.
  if (consentBox) {
    consentBox->removeFromParent();
    consentBox = nullptr;
  }
  // The removal is the last step of the sequence, so the panel stays with its parent until the
  // slide has ended.
  runAction(tl::Sequence::create(
      {tl::MoveTo::create(kSlideTime, tl::Vec2(0, -getContentSize().height)), tl::RemoveSelf::create()}));
}

// Runs from the switch shown while the sound is on, so it turns the sound off; onSoundOff() is the
// reverse.
void OptionsPanel::onSoundOn() {
  // Turning the sound off is silent.
  GameDB::getInstance()->setAudioEnabled(false);
  setSoundShown(false);
}

void OptionsPanel::onSoundOff() {
  GameDB* db = GameDB::getInstance();
  // The sound comes on before playSE(), so that this press is already heard.
  db->setAudioEnabled(true);
  db->playSE(SoundEffect::ButtonPress);
  setSoundShown(true);
}

void OptionsPanel::onCrossPromo() {
  tl::Node* owner = getParent();
  if (!owner) return;
  GameDB::getInstance()->playSE(SoundEffect::ButtonPress);
  // The dialog hangs on the owner and may outlive the panel. The callback therefore tests this
  // flag before it touches a member; expired() is true once the object behind alive_ has been
  // destroyed.
  std::weak_ptr<bool> alive = alive_;
  QVCrossPromo* promo = QVCrossPromo::getInstance([this, alive] {
    if (alive.expired()) return;
    optionsMenu->setEnabled(true);
    if (handlers_.promoChanged) handlers_.promoChanged(nullptr);
  });
  if (!promo) return;
  // Disabled only after the dialog exists: without one no callback would come to enable the menu
  // again.
  optionsMenu->setEnabled(false);
  owner->addChild(promo, kOverlayZ);
  if (handlers_.promoChanged) handlers_.promoChanged(promo);
}

void OptionsPanel::onConsent() {
  tl::Node* owner = getParent();
  if (!owner) return;
  GameDB::getInstance()->playSE(SoundEffect::ButtonPress);
  std::weak_ptr<bool> alive = alive_;
  // Guarded like the callback in onCrossPromo(). The label's text is read again from the stored
  // consent, because the callback receives no answer as an argument.
  ConsentBox* box = ConsentBox::create([this, alive] {
    if (alive.expired()) return;
    optionsMenu->setEnabled(true);
    if (consentLabel) consentLabel->setString(consentText(ConsentBox::getConsentValue()));
    // The answered box is hidden; nothing comes back to it.
    if (consentBox) consentBox->removeFromParent();
    consentBox = nullptr;
  });
  if (!box) return;
  optionsMenu->setEnabled(false);
  owner->addChild(box, kOverlayZ);
  // Kept so that slideOut() can take the question away if the panel leaves before an answer.
  consentBox = box;
}
