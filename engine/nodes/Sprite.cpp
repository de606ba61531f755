/*
 * Draws one rectangle of a texture, or a solid square when the wanted image is missing. The create
 * functions allocate a sprite and run the matching init variant, which sets up the node first and
 * then picks a frame. Non-null frames are stored by the pointer overload of setSpriteFrame, while
 * missing files, names and null frames end in showPlaceholder. Both paths set the content size,
 * which draw later uses as the size of the quad.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/Texture2D.h"
#include "engine/platform/sdl/TextureCache.h"

namespace tl {

Sprite::Sprite() = default;
Sprite::~Sprite() { safeRelease(frame_); }

Sprite* Sprite::create() {
  auto* sprite = new Sprite();
  return finishCreate(sprite, sprite->init());
}
Sprite* Sprite::create(const std::string& filename) {
  auto* sprite = new Sprite();
  return finishCreate(sprite, sprite->initWithFile(filename));
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  auto* sprite = new Sprite();
  return finishCreate(sprite, sprite->initWithSpriteFrameName(frameName));
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  auto* sprite = new Sprite();
  return finishCreate(sprite, sprite->initWithSpriteFrame(frame));
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
  // A null texture gives an empty rectangle here and ends as an empty sprite, not as the
  // placeholder.
  const Rect whole = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
  return createWithTexture(texture, whole);
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  auto* sprite = new Sprite();
  return finishCreate(sprite, sprite->initWithTexture(texture, rect));
}

bool Sprite::init() {
  if (!Node::init()) return false;
  anchorPoint_ = Vec2(0.5f, 0.5f);
  return true;
}

bool Sprite::initWithFile(const std::string& filename) {
  if (!init()) return false;
  Texture2D* texture = TextureCache::getInstance().addImage(filename);  // warns when missing
  if (!texture) {
    showPlaceholder();
    // A missing file still counts as success, so the caller gets a usable sprite that shows the
    // placeholder.
    return true;
  }
  setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
  return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
  if (!init()) return false;
  setSpriteFrame(frameName);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!init()) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (!init()) return false;
  if (texture) {
    setSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
  } else {
    // An empty sprite: nothing to draw, no size.
    safeRelease(frame_);
  }
  return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) {
    showPlaceholder();
    return;
  }
  retainAssign(frame_, frame);
  // Needed when a placeholder was showing before, because draw tests this flag ahead of the frame.
  placeholder_ = false;
  setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrameCache& cache = SpriteFrameCache::getInstance();
  SpriteFrame* frame = cache.getSpriteFrameByName(frameName);
  if (!frame) {
    // The cache remembers the names it has reported, so many sprites asking for the same missing
    // frame log one warning between them.
    cache.warnMissingOnce(frameName);
    showPlaceholder();
    return;
  }
  setSpriteFrame(frame);
}

void Sprite::showPlaceholder() {
  safeRelease(frame_);
  placeholder_ = true;
  setContentSize(Size(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE));
}

Texture2D* Sprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
Rect Sprite::getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color) {
  // The quad follows the node's content size, not the frame's rectangle. A 32 by 32 frame on a
  // sprite whose content size was later set to 64 by 64 is drawn at twice its size.
  const Rect quad(0, 0, contentSize_.width, contentSize_.height);
  if (placeholder_) {
    // Loud on purpose: a missing frame must be seen.
    renderer.drawSolidRect(transform, quad, Color4B(Color3B::MAGENTA, opacity));
    return;
  }
  // Covers the empty sprite and frames made without a texture; at zero opacity the draw call is
  // skipped.
  if (!frame_ || !frame_->getTexture() || opacity == 0) return;
  renderer.drawTexturedQuad(frame_->getTexture(), transform, quad, frame_->getRect(), Color4B(color, opacity), blend_,
                            flippedX_, flippedY_);
}

}  // namespace tl
