/*
 * Builds a level button from one sprite frame used twice, as the tinted face and as its shadow
 * child, and moves the face between its resting and pressed places.
 */
#include "game/menus/TitleSubmenuItem.h"

TitleSubmenuItem* TitleSubmenuItem::createItem(const tl::Color4B& color, int width, int height) {
  auto* item = new TitleSubmenuItem();
  if (!item->initWithSpriteFrameName("buttonLevelSelect.png")) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  item->setColor(tl::Color3B(color));
  item->setOpacity(color.a);
  const tl::Size frame = item->getContentSize();
  if (frame.width > 0 && frame.height > 0) {
    item->setScale(static_cast<float>(width) / frame.width, static_cast<float>(height) / frame.height);
  }
  return item;
}

void TitleSubmenuItem::addShadow(const tl::Color3B& color, float size) {
  tl::Sprite* shadow = tl::Sprite::createWithSpriteFrameName("buttonLevelSelect.png");
  shadow->setColor(color);
  // The child is measured in the face's unscaled units: at size 180 the anchor is 1/30 of the
  // frame, so under a 90-point frame scaled by 2 the shadow sits 3 x 2 = 6 points lower.
  shadow->setPosition(0, 0);
  // Anchored kPressDrop / size up from its bottom edge at the face's own origin: 6 points lower on screen.
  shadow->setAnchorPoint(tl::Vec2(0, size > 0 ? kPressDrop / size : 0));
  addChild(shadow, -1, kShadowTag);
}

void TitleSubmenuItem::pressOn() {
  pressed_ = true;
  // Measured from restPosition, not the current position, so a repeated press cannot sink the
  // button further.
  setPosition(restPosition - tl::Vec2(0, kPressDrop));
  if (tl::Node* shadow = getChildByTag(kShadowTag)) shadow->setVisible(false);
}

void TitleSubmenuItem::pressOff() {
  pressed_ = false;
  setPosition(restPosition);
  if (tl::Node* shadow = getChildByTag(kShadowTag)) shadow->setVisible(true);
}
