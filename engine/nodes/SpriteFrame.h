#pragma once
// A rectangle of a texture that a sprite shows. Frames are never trimmed or rotated in our sheets, so the
// region's size is the frame's size in design points.
#include <string>

#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tl {

class Texture2D;

class SpriteFrame : public Ref {
 public:
  // `rect` is in texture pixels with a top-left origin, as in the frame list. Autoreleased; the frame retains
  // the texture.
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  ~SpriteFrame() override;

  Texture2D* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  Size getOriginalSize() const { return rect_.size; }
  // The name it was registered under in the frame cache ("" otherwise).
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

 private:
  SpriteFrame() = default;
  Texture2D* texture_ = nullptr;
  Rect rect_;
  std::string name_;
};

}  // namespace tl
