#pragma once
// An item shown by a label (or any node): the label grows by a fifth while pressed and turns grey while
// disabled.
#include <string>

#include "engine/base/Color.h"
#include "engine/nodes/MenuItem.h"

namespace tl {

class MenuItemLabel : public MenuItem {
 public:
  static constexpr float PRESSED_ZOOM = 1.2f;

  static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);
  bool initWithLabel(Node* label, const Callback& callback);

  void setLabel(Node* label);
  Node* getLabel() const { return label_; }
  // Sets the text when the label is a Label; the item takes the new size.
  void setString(const std::string& text);

  void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
  const Color3B& getDisabledColor() const { return disabledColor_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  MenuItemLabel() = default;

 private:
  Node* label_ = nullptr;  // a child
  Vec2 restScale_{1.0f, 1.0f};
  Color3B enabledColor_;
  Color3B disabledColor_{126, 126, 126};
};

}  // namespace tl
