// Pressing and tapping level buttons. The scroll view decides what is a tap: while the finger has not travelled
// past its move threshold the touch presses the button under it; once it scrolls, the button is released and
// lifting the finger starts nothing.
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "game/menus/TitleSubmenu.h"
#include "game/menus/TitleSubmenuItem.h"

TitleSubmenuItem* TitleSubmenu::itemAt(const tl::Vec2& world) const {
  for (tl::Node* node : itemLayer->getChildren()) {
    auto* item = static_cast<TitleSubmenuItem*>(node);
    if (!item->isVisible() || item->getNumberOfRunningActions() > 0) continue;
    const tl::Vec2 corner = item->convertToWorldSpace(tl::Vec2(0, 0));
    if (corner.x < world.x && world.x <= corner.x + buttonSize_ && corner.y < world.y &&
        world.y <= corner.y + buttonSize_) {
      return item;
    }
  }
  return nullptr;
}

void TitleSubmenu::releasePressed() {
  if (pressedItem) pressedItem->pressOff();
  pressedItem = nullptr;
}

void TitleSubmenu::finishGrowIn() {
  for (tl::Node* node : itemLayer->getChildren()) {
    auto* item = static_cast<TitleSubmenuItem*>(node);
    if (item->getNumberOfRunningActions() == 0) continue;
    item->stopAllActions();
    item->setScaleY(fullScaleY(item));
  }
  // The numbers grow with their buttons; a number left half grown on a full button would look broken.
  for (tl::Node* label : labelLayer->getChildren()) {
    if (label->getNumberOfRunningActions() == 0) continue;
    label->stopAllActions();
    label->setScale(1.0f);
  }
}

bool TitleSubmenu::onTouchBegan(tl::Touch* touch, tl::Event* event) {
  finishGrowIn();
  if (!tl::ScrollView::onTouchBegan(touch, event)) return false;
  releasePressed();
  if (TitleSubmenuItem* item = itemAt(touch->getLocation())) {
    pressedItem = item;
    item->pressOn();
  }
  return true;
}

void TitleSubmenu::onTouchMoved(tl::Touch* touch, tl::Event* event) {
  tl::ScrollView::onTouchMoved(touch, event);
  if (pressedItem && isTouchMoved()) releasePressed();
}

void TitleSubmenu::onTouchEnded(tl::Touch* touch, tl::Event* event) {
  // A hidden grid starts nothing, but the scroll view still lets go of the finger.
  if (isVisible() && !isTouchMoved()) {
    if (TitleSubmenuItem* item = itemAt(touch->getLocation())) {
      releasePressed();
      const int level = item->getTag();
      // After the touch has been fully handled: the level start removes this grid.
      scheduleOnce([this, level](float) { menuItemClicked(level); }, 0.0f, kTapKey);
    }
  }
  releasePressed();
  tl::ScrollView::onTouchEnded(touch, event);
}

void TitleSubmenu::onTouchCancelled(tl::Touch* touch, tl::Event* event) {
  // A cancelled touch is no tap.
  releasePressed();
  tl::ScrollView::onTouchEnded(touch, event);
}
