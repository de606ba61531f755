#pragma once
// A layer of menu items with one swallowing touch listener. A touch that begins on an enabled, visible item
// selects it (shows its selected image) and belongs to the menu; moving off the item releases it, moving onto
// another item selects that one, and lifting the finger on a selected item activates it. A touch that begins on
// no item passes on to the listeners behind the menu. The menu reacts only while it and all its ancestors are
// visible and it is enabled.
//
// A menu is a layer: it covers the visible screen from position (0, 0), and items are placed in its space.
#include <initializer_list>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

namespace tl {

class EventListenerTouchOneByOne;
class Event;

class Menu : public Layer {
 public:
  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  template <typename... Items>
  static Menu* create(MenuItem* first, Items*... rest) {
    return createWithArray({first, rest...});
  }
  ~Menu() override;

  bool init() override;
  bool initWithArray(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // Lines the items up one under the other (or side by side), centred on the menu's origin.
  void alignItemsVertically() { alignItemsVerticallyWithPadding(5.0f); }
  void alignItemsVerticallyWithPadding(float padding);
  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.0f); }
  void alignItemsHorizontallyWithPadding(float padding);

  // The item being pressed, or null.
  MenuItem* getSelectedItem() const { return selectedItem_; }

  void onEnter() override;
  void onExit() override;
  void removeChild(Node* child, bool cleanup = true) override;

 protected:
  Menu() = default;
  // The front-most enabled, visible item under `worldPoint`, or null.
  MenuItem* getItemForTouch(const Vec2& worldPoint);
  bool canReact() const;

 private:
  bool onTouchBegan(Touch* touch, Event* event);
  void onTouchMoved(Touch* touch, Event* event);
  void onTouchEnded(Touch* touch, Event* event);
  void onTouchCancelled(Touch* touch, Event* event);
  void select(MenuItem* item);

  static constexpr int NO_TOUCH = -1;
  bool enabled_ = true;
  int activeTouch_ = NO_TOUCH;
  MenuItem* selectedItem_ = nullptr;  // retained while pressed
  EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace tl
