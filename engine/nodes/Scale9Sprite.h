#pragma once
// A nine-slice sprite: the frame is cut by its cap insets into corners (drawn unscaled), edges (stretched along
// one axis) and a centre (stretched both ways), so a small frame frames any size. When the size is smaller than
// the two caps together, the caps shrink to fit. Anchor (0.5, 0.5); the content size is the drawn size.
#include <string>

#include "engine/nodes/Node.h"

namespace tl {

class SpriteFrame;

class Scale9Sprite : public Node {
 public:
  // `capInsets` is the stretchable centre of the frame, in frame pixels from its top-left corner; an empty
  // rectangle takes the middle third each way.
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect());
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
  ~Scale9Sprite() override;

  bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return frame_; }
  void setCapInsets(const Rect& capInsets);
  // The centre actually used (the given insets clamped into the frame, or the middle third).
  Rect getCapInsets() const;
  Size getOriginalSize() const;

  // The same as setContentSize.
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return contentSize_; }

  void draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color) override;

 protected:
  Scale9Sprite() = default;

 private:
  SpriteFrame* frame_ = nullptr;
  Rect capInsets_;
  bool missing_ = false;  // draws the missing-frame placeholder
};

}  // namespace tl
