/*
 * Builds the raised and pressed faces of a button and restyles the raised one later, keeping the
 * shadow as a tagged child so that callers hold a single pointer and the setters can find it
 * again.
 */
#include "game/menus/RaisedImage.h"

#include "engine/nodes/Sprite.h"

tl::Sprite* createRaisedImage(const std::string& frame, float lift, std::uint8_t shadowOpacity,
                              const std::string& shadowFrame) {
  tl::Sprite* image = tl::Sprite::createWithSpriteFrameName(frame);
  image->setAnchorPoint(tl::Vec2(0, 0));
  image->setPosition(0, lift);
  tl::Sprite* shadow = tl::Sprite::createWithSpriteFrameName(shadowFrame.empty() ? frame : shadowFrame);
  shadow->setColor(tl::Color3B::BLACK);
  shadow->setOpacity(shadowOpacity);
  shadow->setAnchorPoint(tl::Vec2(0, 0));
  // Counted from the image's own corner, so -lift cancels the image's offset: with a lift of 6 the
  // shadow lies at 6 - 6 = 0, where the pressed image goes.
  shadow->setPosition(0, -lift);
  image->addChild(shadow, -1, kRaisedShadowTag);
  return image;
}

tl::Sprite* createPressedImage(const std::string& frame) {
  tl::Sprite* image = tl::Sprite::createWithSpriteFrameName(frame);
  image->setAnchorPoint(tl::Vec2(0, 0));
  image->setPosition(0, 0);
  return image;
}

void setRaisedImageFrame(tl::Sprite* image, const std::string& frame) {
  if (!image) return;
  image->setSpriteFrame(frame);
  if (auto* shadow = dynamic_cast<tl::Sprite*>(image->getChildByTag(kRaisedShadowTag))) shadow->setSpriteFrame(frame);
}

void setRaisedShadowOpacity(tl::Sprite* image, std::uint8_t opacity) {
  if (!image) return;
  if (tl::Node* shadow = image->getChildByTag(kRaisedShadowTag)) shadow->setOpacity(opacity);
}
