// What may lie over the carousel: the options panel and the cross-promotion layer. While one is open, the
// carousel, its arrows and the bottom menu are off.
#include "engine/nodes/Menu.h"
#include "engine/ui/PageView.h"
#include "game/host/QVCrossPromo.h"
#include "game/menus/TitleMenu.h"

namespace {
constexpr float kCrossPromoDelay = 1.0f;
}  // namespace

void TitleMenu::showOptionsMenu() {
  // The options panel opens here; until it is part of the game the button only plays its sound.
}

void TitleMenu::closeOptionsMenu() {
  if (optionsPanel) optionsPanel->removeFromParent();
  optionsPanel = nullptr;
  optionsOpen = false;
  setCarouselInputEnabled(true);
}

void TitleMenu::startCrossPromo() {
  QVCrossPromo::start();
  if (!QVCrossPromo::isReady()) return;
  setCarouselInputEnabled(false);
  scheduleOnce([this](float) {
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
  }, kCrossPromoDelay, kCrossPromoKey);
}

void TitleMenu::closeCrossPromo() {
  auto* promo = static_cast<QVCrossPromo*>(crossPromo);
  crossPromo = nullptr;
  if (promo) promo->onBackButtonPressed();
  setCarouselInputEnabled(true);
}

void TitleMenu::setCarouselInputEnabled(bool enabled) {
  pageView->setEnabled(enabled);
  arrowLeft->setEnabled(enabled);
  arrowRight->setEnabled(enabled);
  barMenu->setEnabled(enabled);
}
