// What may lie over the carousel: the options panel and the cross-promotion layer. While one is open, the
// carousel, its arrows and the bottom menu are off.
#include "engine/nodes/Menu.h"
#include "engine/ui/PageView.h"
#include "game/host/QVCrossPromo.h"
#include "game/menus/OptionsPanel.h"
#include "game/menus/TitleMenu.h"

namespace {
constexpr float kCrossPromoDelay = 1.0f;
}  // namespace

void TitleMenu::showOptionsMenu() {
  if (optionsOpen || crossPromo) return;
  optionsOpen = true;
  createOptionsMenu();
  if (!optionsPanel) {
    optionsOpen = false;
    return;
  }
  setCarouselInputEnabled(false);
}

void TitleMenu::createOptionsMenu() {
  OptionsPanel::Handlers handlers;
  handlers.closeRequested = [this] { closeOptionsMenu(); };
  // A promotion opened from the panel takes the back key first, like the one the menu offers by itself.
  handlers.promoChanged = [this](tl::Node* promo) { crossPromo = promo; };
  OptionsPanel* panel = OptionsPanel::create(handlers);
  if (!panel) return;
  addChild(panel, OptionsPanel::kZOrder);
  optionsPanel = panel;
  panel->slideIn();
}

void TitleMenu::closeOptionsMenu() {
  if (optionsPanel) static_cast<OptionsPanel*>(optionsPanel)->slideOut();
  optionsPanel = nullptr;
  optionsOpen = false;
  setCarouselInputEnabled(true);
}

void TitleMenu::startCrossPromo() {
  QVCrossPromo::start();
  if (!QVCrossPromo::isReady()) return;
  setCarouselInputEnabled(false);
  scheduleOnce(
      [this](float) {
        QVCrossPromo* promo = QVCrossPromo::getInstance([this] {
          crossPromo = nullptr;
          setCarouselInputEnabled(true);
        });
        if (!promo) {
          setCarouselInputEnabled(true);
          return;
        }
        crossPromo = promo;
        addChild(promo, kCrossPromoZ);
      },
      kCrossPromoDelay, kCrossPromoKey);
}

void TitleMenu::closeCrossPromo() {
  auto* promo = static_cast<QVCrossPromo*>(crossPromo);
  crossPromo = nullptr;
  if (promo) promo->onBackButtonPressed();
  // Over the options panel, the carousel stays off until the panel closes too.
  if (!optionsOpen) setCarouselInputEnabled(true);
}

void TitleMenu::setCarouselInputEnabled(bool enabled) {
  pageView->setEnabled(enabled);
  arrowLeft->setEnabled(enabled);
  arrowRight->setEnabled(enabled);
  barMenu->setEnabled(enabled);
}
