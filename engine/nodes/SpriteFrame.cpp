/*
 * Creates frames that hold a reference on their texture until they are destroyed, so the texture
 * stays alive as long as the frame.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/platform/sdl/Texture2D.h"

namespace tl {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  auto* frame = new SpriteFrame();
  retainAssign(frame->texture_, texture);
  frame->rect_ = rect;
  return finishCreate(frame, true);
}

SpriteFrame::~SpriteFrame() { safeRelease(texture_); }

}  // namespace tl
