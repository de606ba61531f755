/*
 * Implements items that run a callback when activated and show one of up to three images for their
 * state. The base item only records the enabled and selected flags; MenuItemSprite extends those
 * setters so that each change also ends in updateImagesVisibility, which picks the image to show.
 * The images are child nodes, put in place through replaceImage. MenuItemImage adds only the step
 * from names to sprites and then uses the same initialisation.
 */
#include "engine/nodes/MenuItem.h"

#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace tl {

MenuItem* MenuItem::create(const Callback& callback) {
  auto* item = new MenuItem();
  return finishCreate(item, item->initWithCallback(callback));
}

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithCallback(const Callback& callback) {
  if (!Node::init()) return false;
  // The centred anchor is what lets Menu's align functions place items by their middle.
  anchorPoint_ = Vec2(0.5f, 0.5f);
  callback_ = callback;
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove this item (closing its dialog) or replace itself.
  retain();
  // Calling a copy keeps the running function object alive even if callback_ is reassigned during
  // the call.
  Callback callback = callback_;
  callback(this);
  release();
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// --- MenuItemSprite ---------------------------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
  return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
  auto* item = new MenuItemSprite();
  return finishCreate(item, item->initWithNormalSprite(normal, selected, disabled, callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
  if (!MenuItem::initWithCallback(callback)) return false;
  // The order decides who keeps a node passed twice: given as both normal and selected, it stays
  // the normal image and the selected slot is left empty.
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  // Must come before the next test, which would take an image already in this slot for a duplicate
  // and remove it.
  if (image == slot) return;
  // One node cannot be two of the images (nor belong to another parent); such an image is left out.
  if (image && (image == normal_ || image == selected_ || image == disabled_ || image->getParent())) image = nullptr;
  // The old image goes even when the new one was refused, so the slot then ends up null.
  if (slot) removeChild(slot, true);
  slot = image;
  if (image) {
    image->setAnchorPoint(Vec2(0, 0));
    addChild(image);
  }
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image);
  if (normal_) {
    const Size size = normal_->getContentSize();
    // The item takes the image's scaled size; fabs keeps it positive for a mirrored image, so
    // width 40 at scale -1 still gives 40. Without a normal image the previous size stays.
    setContentSize(Size(size.width * std::fabs(normal_->getScaleX()), size.height * std::fabs(normal_->getScaleY())));
  }
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(selected_, image);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(disabled_, image);
  updateImagesVisibility();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
  // The normal image is the fallback: a disabled item without a disabled image, or a pressed one
  // without a selected image, still shows it. Being disabled outranks being selected.
  Node* shown = normal_;
  if (!isEnabled() && disabled_)
    shown = disabled_;
  else if (isEnabled() && isSelected() && selected_)
    shown = selected_;
  for (Node* image : {normal_, selected_, disabled_}) {
    // Overwrites whatever visibility the images had, so that at most one of them shows.
    if (image) image->setVisible(image == shown);
  }
}

// --- MenuItemImage ----------------------------------------------------------------------------------------------

namespace {
Node* imageNamed(const std::string& name) {
  // An empty name means no image for that state, which replaceImage accepts as null.
  if (name.empty()) return nullptr;
  // A cached sprite frame takes precedence; any other name is handed to Sprite::create.
  if (SpriteFrameCache::getInstance().hasSpriteFrame(name)) return Sprite::createWithSpriteFrameName(name);
  return Sprite::create(name);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, const Callback& callback) {
  return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
  auto* item = new MenuItemImage();
  return finishCreate(
      item, item->initWithNormalSprite(imageNamed(normal), imageNamed(selected), imageNamed(disabled), callback));
}

}  // namespace tl
