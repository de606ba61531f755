/*
 * Shows a menu item through one child node, whose size gives the touch area and whose colour tells
 * enabled from disabled. Creation runs through initWithLabel to setLabel, which adopts the child
 * and records its colour for later. A press scales the item itself, and the release puts back the
 * scale saved in restScale_.
 */
#include "engine/nodes/MenuItemLabel.h"

#include "engine/nodes/Label.h"

namespace tl {

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
  auto* item = new MenuItemLabel();
  return finishCreate(item, item->initWithLabel(label, callback));
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
  if (!MenuItem::initWithCallback(callback)) return false;
  setCascadeOpacityEnabled(true);
  setLabel(label);
  return true;
}

void MenuItemLabel::setLabel(Node* label) {
  if (label == label_) return;
  if (label && label->getParent()) label = nullptr;  // already shown elsewhere
  if (label_) removeChild(label_, true);
  label_ = label;
  if (!label_) return;
  label_->setAnchorPoint(Vec2(0, 0));
  label_->setPosition(0, 0);
  addChild(label_);
  enabledColor_ = label_->getColor();
  setContentSize(label_->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
  if (auto* label = dynamic_cast<Label*>(label_)) {
    label->setString(text);
    setContentSize(label->getContentSize());
  }
}

void MenuItemLabel::selected() {
  if (!isEnabled()) return;
  // Saved only on the first press; a repeated call would otherwise store 1.2 and zoom to 1.44.
  if (!isSelected()) restScale_ = Vec2(getScaleX(), getScaleY());
  MenuItem::selected();
  setScale(restScale_.x * PRESSED_ZOOM, restScale_.y * PRESSED_ZOOM);
}

void MenuItemLabel::unselected() {
  if (!isSelected()) return;
  MenuItem::unselected();
  setScale(restScale_.x, restScale_.y);
}

void MenuItemLabel::setEnabled(bool enabled) {
  if (enabled == isEnabled()) return;
  if (label_) {
    // Read again here so that a colour given to the label since setLabel returns on enabling.
    if (!enabled) enabledColor_ = label_->getColor();
    label_->setColor(enabled ? enabledColor_ : disabledColor_);
  }
  MenuItem::setEnabled(enabled);
}

}  // namespace tl
