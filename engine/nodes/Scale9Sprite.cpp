/*
 * Draws a sprite frame as nine quads in a single triangle call, keeping the caps at their size
 * while the middle stretches. Each axis is cut independently into three slices, and drawing
 * combines the three columns with the three rows. Cap insets are stored as given and clamped only
 * when read, so they may be set before or after the frame. A null frame does not make creation
 * fail: the node becomes a magenta placeholder.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/Texture2D.h"
#include "engine/platform/sdl/TextureCache.h"

namespace tl {

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
  SpriteFrameCache& cache = SpriteFrameCache::getInstance();
  SpriteFrame* frame = cache.getSpriteFrameByName(frameName);
  if (!frame) cache.warnMissingOnce(frameName);
  // A missing name still passes its null frame on, so the caller gets a placeholder node.
  return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  auto* sprite = new Scale9Sprite();
  return finishCreate(sprite, sprite->initWithSpriteFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  Texture2D* texture = TextureCache::getInstance().addImage(file);  // warns when missing
  SpriteFrame* frame =
      texture ? SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())) : nullptr;
  return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite::~Scale9Sprite() { safeRelease(frame_); }

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!Node::init()) return false;
  anchorPoint_ = Vec2(0.5f, 0.5f);
  capInsets_ = capInsets;
  setSpriteFrame(frame);
  return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  retainAssign(frame_, frame);
  missing_ = frame_ == nullptr;
  // Replaces any size set earlier, so a preferred size has to be applied again after changing the
  // frame.
  setContentSize(missing_ ? Size(Sprite::PLACEHOLDER_SIZE, Sprite::PLACEHOLDER_SIZE) : frame_->getOriginalSize());
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }

Size Scale9Sprite::getOriginalSize() const { return frame_ ? frame_->getOriginalSize() : Size(); }

Rect Scale9Sprite::getCapInsets() const {
  const Size original = getOriginalSize();
  // One empty side is enough to select the middle third on both axes; a 30 x 30 frame then gives
  // (10, 10, 10, 10).
  if (capInsets_.size.width <= 0.0f || capInsets_.size.height <= 0.0f) {
    return Rect(original.width / 3.0f, original.height / 3.0f, original.width / 3.0f, original.height / 3.0f);
  }
  // The origin is clamped first so that the size can be cut to what remains: in a frame 30 wide, x
  // = 25 with width 10 leaves a width of 5.
  const float x = clampf(capInsets_.origin.x, 0.0f, original.width);
  const float y = clampf(capInsets_.origin.y, 0.0f, original.height);
  return Rect(x, y, std::min(capInsets_.size.width, original.width - x),
              std::min(capInsets_.size.height, original.height - y));
}

namespace {
// The three slices of one axis: where each starts and ends in the frame (source) and in the content (target).
struct Slices {
  float source[3][2];
  float target[3][2];
};

// Cuts one axis. A frame length of 30 with a start cap of 10 and a centre of 10, drawn at length
// 100, gives targets 0..10, 10..90 and 90..100.
Slices slicesFor(float frameLength, float capStart, float centre, float length) {
  const float capEnd = frameLength - capStart - centre;
  float start = capStart, end = capEnd;
  // Too small for both caps: they shrink in proportion and the centre vanishes.
  if (start + end > length && start + end > 0.0f) {
    // Caps of 10 and 10 in a length of 10 give k = 0.5, so both become 5 and the centre runs from
    // 5 to 5. The source slices stay whole, so the caps are squeezed, not cropped.
    const float k = length / (start + end);
    start *= k;
    end *= k;
  }
  Slices slices{{{0.0f, capStart}, {capStart, capStart + centre}, {capStart + centre, frameLength}},
                {{0.0f, start}, {start, length - end}, {length - end, length}}};
  // A stretched centre samples from its outer texels' middles, so linear filtering does not pull the caps'
  // colours into it along the seams.
  const float targetCentre = slices.target[1][1] - slices.target[1][0];
  // Needs two texels, since a narrower centre would collapse or turn inside out after losing half
  // a texel at each end. A centre within half a unit of its native size keeps its full source
  // range.
  if (centre >= 2.0f && std::fabs(targetCentre - centre) > 0.5f) {
    slices.source[1][0] += 0.5f;
    slices.source[1][1] -= 0.5f;
  }
  return slices;
}
}  // namespace

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity,
                        const Color3B& color) {
  if (opacity == 0) return;
  const Rect content(0, 0, contentSize_.width, contentSize_.height);
  if (missing_) {
    renderer.drawSolidRect(transform, content, Color4B(Color3B::MAGENTA, opacity));
    return;
  }
  Texture2D* texture = frame_ ? frame_->getTexture() : nullptr;
  // The texture coordinates below divide by these sizes.
  if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
  const Rect frame = frame_->getRect();
  const Rect centre = getCapInsets();
  // Columns run left to right; rows run top to bottom in the frame and are flipped for y-up content.
  const Slices columns = slicesFor(frame.size.width, centre.origin.x, centre.size.width, contentSize_.width);
  const Slices rows = slicesFor(frame.size.height, centre.origin.y, centre.size.height, contentSize_.height);
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  const Color4B tint(color, opacity);

  // Nine cells with four vertices and six indices each make 36 and 54.
  Vertex vertices[36];
  int indices[54];
  int v = 0, n = 0;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const float x0 = columns.target[c][0], x1 = columns.target[c][1];
      // Rows are measured from the top, so they are subtracted from the height: at height 100 a
      // top row of 0..10 spans y from 100 down to 90.
      const float yTop = contentSize_.height - rows.target[r][0], yBottom = contentSize_.height - rows.target[r][1];
      const float u0 = (frame.origin.x + columns.source[c][0]) / tw, u1 = (frame.origin.x + columns.source[c][1]) / tw;
      const float v0 = (frame.origin.y + rows.source[r][0]) / th, v1 = (frame.origin.y + rows.source[r][1]) / th;
      // The bottom edge takes v1, the larger texture row, because image rows run downwards.
      vertices[v + 0] = {transform.apply(Vec2(x0, yBottom)), tint, Vec2(u0, v1)};
      vertices[v + 1] = {transform.apply(Vec2(x1, yBottom)), tint, Vec2(u1, v1)};
      vertices[v + 2] = {transform.apply(Vec2(x0, yTop)), tint, Vec2(u0, v0)};
      vertices[v + 3] = {transform.apply(Vec2(x1, yTop)), tint, Vec2(u1, v0)};
      // Cells do not share vertices, because the centre's inset coordinates can differ from its
      // neighbours' at the same position.
      for (int k : {0, 1, 2, 2, 1, 3}) indices[n++] = v + k;
      v += 4;
    }
  }
  renderer.drawTriangles(texture, vertices, v, indices, n);
}

}  // namespace tl
