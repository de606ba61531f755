/*
 * Routes one finger at a time to the items of a menu and lines those items up. onEnter registers
 * the touch listener and onExit removes it, so touches arrive only between the two. Two members
 * carry a press: activeTouch_ names the finger being followed, and selectedItem_ the item now
 * shown as pressed, which may be null while the finger is off every item. All changes of selection
 * go through select, which keeps the items' selected state and the retained pointer in step.
 */
#include "engine/nodes/Menu.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace tl {

Menu* Menu::create() { return createWithArray({}); }
Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  return finishCreate(menu, menu->initWithArray(items));
}

Menu::~Menu() {
  safeRelease(selectedItem_);
  // The listener's callbacks capture this, so it must not stay registered once the menu is gone.
  if (listener_) {
    Director::getInstance().getEventDispatcher().removeEventListener(listener_);
    safeRelease(listener_);
  }
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  int z = 0;
  for (MenuItem* item : items) {
    // Rising z order puts later items in front, so they also win the touch where items overlap.
    // Null entries are skipped.
    if (item) addChild(item, z++);
  }
  return true;
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  // activeTouch_ stays set: the finger is still down, and its end or cancel event clears it.
  if (!enabled) select(nullptr);
}

void Menu::onEnter() {
  Layer::onEnter();
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->retain();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
  // Done before the listener goes, since no end or cancel event will arrive afterwards to undo the
  // press.
  select(nullptr);
  activeTouch_ = NO_TOUCH;
  if (listener_) {
    Director::getInstance().getEventDispatcher().removeEventListener(listener_);
    safeRelease(listener_);
  }
  Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
  // Otherwise the menu would go on holding, and could later activate, an item that is no longer
  // its child.
  if (child && child == selectedItem_) select(nullptr);
  Layer::removeChild(child, cleanup);
}

bool Menu::canReact() const {
  if (!enabled_) return false;
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::getItemForTouch(const Vec2& worldPoint) {
  const std::vector<Node*>& children = getChildrenInDrawOrder();
  // Front-most first: the item drawn last wins where items overlap.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // The point is converted for each item, so the test happens in the item's own space.
    if (item->getTouchRect().containsPoint(item->convertToNodeSpace(worldPoint))) return item;
  }
  return nullptr;
}

void Menu::select(MenuItem* item) {
  if (item == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  retainAssign(selectedItem_, item);
  if (selectedItem_) selectedItem_->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
  if (activeTouch_ != NO_TOUCH || !canReact()) return false;  // one finger at a time
  MenuItem* item = getItemForTouch(touch->getLocation());
  if (!item) return false;
  activeTouch_ = touch->getID();
  select(item);
  return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
  if (touch->getID() != activeTouch_) return;
  if (!canReact()) {
    // Only the selection is dropped; the touch is still followed and can select again if the menu
    // reacts once more.
    select(nullptr);
    return;
  }
  select(getItemForTouch(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
  if (touch->getID() != activeTouch_) return;
  activeTouch_ = NO_TOUCH;
  MenuItem* item = selectedItem_;
  if (!item) return;
  // The item under the finger at the end is the one that counts.
  const bool stillOver = canReact() && getItemForTouch(touch->getLocation()) == item;
  // select(nullptr) gives up the menu's hold on the item, and the callback may remove the item or
  // the whole menu, so both are held until activate returns.
  item->retain();
  retain();
  select(nullptr);
  if (stillOver) item->activate();
  release();
  item->release();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
  if (touch->getID() != activeTouch_) return;
  activeTouch_ = NO_TOUCH;
  select(nullptr);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  const std::vector<Node*>& children = getChildren();
  // Starting at -padding cancels the one gap too many that the loop adds. Heights 40 and 20 with
  // padding 5 total 65, so y starts at 32.5 and the centres land at 12.5 and -22.5.
  float height = -padding;
  for (const Node* child : children) height += child->getContentSize().height * child->getScaleY() + padding;
  float y = height / 2.0f;
  for (Node* child : children) {
    const float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(0.0f, y - h / 2.0f);
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  const std::vector<Node*>& children = getChildren();
  float width = -padding;
  for (const Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;
  // Runs left to right from the negative half: widths 40 and 20 with padding 5 give centres at
  // -12.5 and 22.5.
  float x = -width / 2.0f;
  for (Node* child : children) {
    const float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(x + w / 2.0f, 0.0f);
    x += w + padding;
  }
}

}  // namespace tl
