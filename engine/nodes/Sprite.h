#pragma once
// An image node: a sprite frame (or whole texture) drawn at its content size, tinted by its colour and opacity.
// Anchor (0.5, 0.5). A sprite whose frame is missing draws a magenta placeholder square and logs one warning
// per missing name.
#include <string>

#include "engine/nodes/Node.h"
#include "engine/platform/sdl/BlendFunc.h"

namespace tl {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
 public:
  // Size of the placeholder square drawn for a missing frame.
  static constexpr float PLACEHOLDER_SIZE = 64.0f;

  // An empty sprite (no texture, draws nothing).
  static Sprite* create();
  // The whole image file (loaded through the texture cache synchronously).
  static Sprite* create(const std::string& filename);
  // A frame of the sprite-frame cache ("hHint.png").
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  ~Sprite() override;

  bool init() override;
  bool initWithFile(const std::string& filename);
  bool initWithSpriteFrameName(const std::string& frameName);
  bool initWithSpriteFrame(SpriteFrame* frame);
  bool initWithTexture(Texture2D* texture, const Rect& rect);

  // Shows another frame; the content size becomes the frame's size. Null shows the placeholder.
  void setSpriteFrame(SpriteFrame* frame);
  // By name; a missing name shows the placeholder and warns once.
  void setSpriteFrame(const std::string& frameName);
  SpriteFrame* getSpriteFrame() const { return frame_; }
  Texture2D* getTexture() const;
  // The texture region in pixels (top-left origin).
  Rect getTextureRect() const;
  // True when the sprite shows the missing-frame placeholder.
  bool isPlaceholder() const { return placeholder_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedY() const { return flippedY_; }

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  void draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color) override;

 protected:
  Sprite();

 private:
  void showPlaceholder();

  SpriteFrame* frame_ = nullptr;
  bool placeholder_ = false;
  bool flippedX_ = false;
  bool flippedY_ = false;
  BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace tl
