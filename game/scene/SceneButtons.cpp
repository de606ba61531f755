/*
 * Builds the sprites for image buttons from named frames. The shadow is a child of its image, so
 * it moves with it and can be found again by its tag.
 */
#include "game/scene/SceneButtons.h"

#include "engine/nodes/Sprite.h"

tl::Sprite* createShadowedImage(const std::string& frame, std::uint8_t shadowOpacity) {
  tl::Sprite* image = tl::Sprite::createWithSpriteFrameName(frame);
  tl::Sprite* shadow = tl::Sprite::createWithSpriteFrameName(frame);
  shadow->setColor(tl::Color3B::BLACK);
  shadow->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  // With both origins at the bottom left, the same-sized copy lines up exactly with the image,
  // just lower.
  shadow->setPosition(0.0f, -kPressedDrop);
  shadow->setOpacity(shadowOpacity);
  image->addChild(shadow, -1, kButtonShadowTag);
  return image;
}

tl::Sprite* addCentredIcon(tl::Node* parent, const std::string& frame) {
  tl::Sprite* icon = tl::Sprite::createWithSpriteFrameName(frame);
  const tl::Size& size = parent->getContentSize();
  icon->setPosition(size.width / 2, size.height / 2);
  parent->addChild(icon, 0);
  return icon;
}
