#pragma once
// Menu items: nodes a Menu presses and activates. An item's touch area is its content rectangle (the normal
// image's size for image items; set a larger content size for a larger area). Anchor (0.5, 0.5).
//
//   auto* ok = MenuItemSprite::create(normal, pressed, [](Ref*) { ... });
//   auto* menu = Menu::create({ok});
#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace tl {

class MenuItem : public Node {
 public:
  // Runs with the item that was activated.
  using Callback = std::function<void(Ref* sender)>;

  static MenuItem* create(const Callback& callback = nullptr);
  bool init() override;
  virtual bool initWithCallback(const Callback& callback);

  // Runs the callback (when enabled).
  virtual void activate();
  // Shown pressed / released.
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  void setCallback(const Callback& callback) { callback_ = callback; }

  // The touch area in this item's own space.
  Rect getTouchRect() const { return Rect(0, 0, contentSize_.width, contentSize_.height); }
  // The touch area in the parent's (the menu's) space.
  Rect rect() const { return getBoundingBox(); }

 protected:
  MenuItem() = default;

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// An item shown by nodes: the normal image, the selected image while pressed (the normal one when there is
// none) and the disabled image while disabled (the normal one when there is none). The images become children
// with anchor (0, 0), keeping their positions, so an image placed at (0, 6) over a pressed image at (0, 0)
// looks pushed down while pressed. The item takes the normal image's (scaled) size.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const Callback& callback = nullptr);
  bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

  void setNormalImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  void setSelectedImage(Node* image);
  Node* getSelectedImage() const { return selected_; }
  void setDisabledImage(Node* image);
  Node* getDisabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  MenuItemSprite() = default;
  void updateImagesVisibility();

 private:
  void replaceImage(Node*& slot, Node* image);

  Node* normal_ = nullptr;  // children; the scene graph owns them
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

// A sprite item from names: each name is a sprite frame of the frame cache, or else an image file.
class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const Callback& callback = nullptr);
  static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                               const Callback& callback = nullptr);

 protected:
  MenuItemImage() = default;
};

}  // namespace tl
