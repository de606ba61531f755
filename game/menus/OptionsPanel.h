#pragma once
// The options panel of the title menu: it slides up from the bottom edge over the mode pages and offers the
// sound switch, the cross-promotion page ("Our other GAMES") and the privacy policy; players in the European
// Union also get the advertising-consent setting ("Ad Type"). It is built anew each time it opens and removes
// itself when it has slid away.
//
// The panel lies in its owner (the title menu) at kZOrder; the promotion layer and the consent box it opens go
// into the same owner above it, at kOverlayZ, and the panel's buttons stay off until they close.
//
// Layouts. Three places across the top of the body: sound at W/4, promotion at W/2 and, at 3W/4, the privacy
// policy, or in the European layout the consent setting. The European layout keeps the privacy policy too:
// it sits in a second row under the consent setting, so that both privacy matters share one column.
#include <functional>
#include <memory>

#include "engine/nodes/Layer.h"

class ConsentBox;

namespace tl {
class Label;
class Menu;
class MenuItemSprite;
}  // namespace tl

class OptionsPanel : public tl::Layer {
 public:
  struct Handlers {
    // The close button was pressed; the owner closes the panel (slideOut) and turns its own input back on.
    std::function<void()> closeRequested;
    // The promotion layer opened from the panel (null once it has closed), so that the owner can hand it the
    // back key.
    std::function<void(tl::Node* promo)> promoChanged;
  };

  static constexpr int kZOrder = 9998;
  static constexpr int kOverlayZ = 9999;
  static constexpr float kBodyHeight = 540.0f;
  static constexpr float kSlideTime = 0.1f;
  // Tags of the panel's labels.
  static constexpr int kTitleTag = 1;

  // Auto-released; null when it cannot be built.
  static OptionsPanel* create(const Handlers& handlers);
  bool init(const Handlers& handlers);

  // From just below the screen up to the top of the ad banner.
  void slideIn();
  // Back below the screen, then out of its owner. A consent box opened from the panel goes with it.
  void slideOut();

  // The window's width changed: the header and body span the new width and every button and label stays in
  // its column (a quarter, a third, half, two thirds or three quarters across, or at the right edge).
  void onVisibleSizeChanged(const tl::Size& size) override;

  bool isEuropeanLayout() const { return consentItem != nullptr; }

  // ---- parts, for the owner and tests ----
  tl::Menu* optionsMenu = nullptr;
  tl::MenuItemSprite* closeItem = nullptr;
  // The two faces of the sound switch, at one place; exactly one is visible.
  tl::MenuItemSprite* soundOnItem = nullptr;
  tl::MenuItemSprite* soundOffItem = nullptr;
  tl::MenuItemSprite* crossPromoItem = nullptr;
  tl::MenuItemSprite* privacyItem = nullptr;
  tl::MenuItemSprite* consentItem = nullptr;  // European layout only
  tl::Label* soundLabel = nullptr;            // "Sound:"
  tl::Label* soundStateLabel = nullptr;       // "ON" / "OFF"
  tl::Label* consentLabel = nullptr;          // "Personalized" / "Not Personalized", European layout only
  ConsentBox* consentBox = nullptr;           // while one opened from here is waiting for its answer

 private:
  struct Look;
  void buildBackground(const Look& look);
  void buildItems(const Look& look);
  void placeItems();
  void buildLabels(const Look& look);
  void placeSoundLabels();
  void setSoundShown(bool on);

  void onSoundOn();
  void onSoundOff();
  void onCrossPromo();
  void onConsent();

  Handlers handlers_;
  float headerHeight_ = 0.0f;
  bool promoShown_ = true;  // false where the host has no store
  // Lets the callbacks of the overlays notice that the panel has gone before they ran.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
