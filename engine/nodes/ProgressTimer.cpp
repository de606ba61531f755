/*
 * Draws part of a held sprite's frame as a progress display, either as a triangle fan swept around
 * a midpoint or as one rectangle. The setters clamp what they store, so the geometry code can
 * count on a percentage in 0..100 and on midpoints and rates in 0..1. Drawing combines colour and
 * opacity first, then a radial or bar routine builds points in content space and maps each one to
 * the texture through texCoordFor. The content size is copied when the sprite is set, so a later
 * resize of the sprite does not reach the timer by itself.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/nodes/Sprite.h"
#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/Texture2D.h"

namespace tl {

namespace {
constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
// Serves two purposes: the direction component below which a ray counts as parallel to an edge,
// and the margin in radians for dropping corners at either end of the sweep.
constexpr float kAngleEpsilon = 1e-5f;
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer();
  return finishCreate(timer, timer->initWithSprite(sprite));
}

ProgressTimer::~ProgressTimer() { safeRelease(sprite_); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  anchorPoint_ = Vec2(0.5f, 0.5f);
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  retainAssign(sprite_, sprite);
  setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
  // NaN and both infinities become 0, so positive infinity shows an empty timer, not a full one.
  percentage_ = std::isfinite(percentage) ? clampf(percentage, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  midpoint_ = Vec2(clampf(midpoint.x, 0.0f, 1.0f), clampf(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  barChangeRate_ = Vec2(clampf(rate.x, 0.0f, 1.0f), clampf(rate.y, 0.0f, 1.0f));
}

std::vector<Vec2> ProgressTimer::radialOutline() const {
  std::vector<Vec2> outline;
  const float w = contentSize_.width, h = contentSize_.height;
  if (percentage_ <= 0.0f || w <= 0.0f || h <= 0.0f) return outline;
  const Vec2 mid(midpoint_.x * w, midpoint_.y * h);
  const float sweep = percentage_ / 100.0f * kTurn;
  // Mirroring x is all that reversal needs; the angles themselves grow the same way in both
  // directions.
  const float side = reverse_ ? -1.0f : 1.0f;

  // Angles run from 12 o'clock in the sweep's direction.
  auto rimPoint = [&](float angle) {
    const Vec2 d(side * std::sin(angle), std::cos(angle));
    // The distance along the ray to the nearest edge. Only edges the ray heads towards are tried,
    // and near-zero components are skipped to avoid dividing by them. In a 100 x 100 box with the
    // midpoint at (50, 50), an eighth of a turn gives d = (0.707, 0.707), t = 70.7 and the corner
    // (100, 100).
    float t = std::numeric_limits<float>::max();
    if (d.x > kAngleEpsilon) t = std::min(t, (w - mid.x) / d.x);
    if (d.x < -kAngleEpsilon) t = std::min(t, -mid.x / d.x);
    if (d.y > kAngleEpsilon) t = std::min(t, (h - mid.y) / d.y);
    if (d.y < -kAngleEpsilon) t = std::min(t, -mid.y / d.y);
    const Vec2 p = mid + d * t;
    return Vec2(clampf(p.x, 0.0f, w), clampf(p.y, 0.0f, h));
  };
  std::vector<std::pair<float, Vec2>> corners;
  for (const Vec2 corner : {Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)}) {
    const Vec2 d = corner - mid;
    // A midpoint lying on a corner has no direction to that corner.
    if (d.lengthSquared() <= 0.0f) continue;
    // Passing x before y measures the angle from the upward axis, matching rimPoint. The result
    // can be negative, so a full turn is added to bring it into the sweep's range.
    float angle = std::atan2(side * d.x, d.y);
    if (angle < 0.0f) angle += kTurn;
    // Corners at the very start or end of the sweep are left out because rimPoint already produces
    // those points.
    if (angle > kAngleEpsilon && angle < sweep - kAngleEpsilon) corners.emplace_back(angle, corner);
  }
  // The fan joins neighbouring rim points, so corners must follow the sweep. At 50 percent in a
  // centred 100 x 100 box the outline is (50, 50), (50, 100), (100, 100), (100, 0), (50, 0).
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  outline.push_back(mid);
  outline.push_back(rimPoint(0.0f));
  for (const auto& corner : corners) outline.push_back(corner.second);
  outline.push_back(rimPoint(std::min(sweep, kTurn)));
  return outline;
}

Vec2 ProgressTimer::texCoordFor(const Vec2& point) const {
  Texture2D* texture = sprite_ ? sprite_->getTexture() : nullptr;
  if (!texture || contentSize_.width <= 0.0f || contentSize_.height <= 0.0f) return Vec2();
  const Rect frame = sprite_->getTextureRect();
  float fx = point.x / contentSize_.width;
  float fy = 1.0f - point.y / contentSize_.height;  // image rows run downwards
  // Flips act on the fraction within the frame, before its origin is added, so the image mirrors
  // inside its own frame and not across the whole texture.
  if (sprite_->isFlippedX()) fx = 1.0f - fx;
  if (sprite_->isFlippedY()) fy = 1.0f - fy;
  return Vec2((frame.origin.x + fx * frame.size.width) / texture->getPixelsWide(),
              (frame.origin.y + fy * frame.size.height) / texture->getPixelsHigh());
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity,
                         const Color3B& color) {
  if (!sprite_ || percentage_ <= 0.0f) return;
  const Color3B own = sprite_->getColor();
  const Color3B tintColor(modulateChannel(color.r, own.r), modulateChannel(color.g, own.g),
                          modulateChannel(color.b, own.b));
  const std::uint8_t alpha = modulateChannel(opacity, sprite_->getOpacity());
  if (alpha == 0) return;
  // A placeholder ignores both colours but still fades with the combined opacity.
  const Color4B tint = sprite_->isPlaceholder() ? Color4B(Color3B::MAGENTA, alpha) : Color4B(tintColor, alpha);
  if (type_ == Type::RADIAL) {
    drawRadial(renderer, transform, tint);
  } else {
    drawBar(renderer, transform, tint);
  }
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& transform, const Color4B& tint) {
  const std::vector<Vec2> outline = radialOutline();
  // The outline is empty when the content size is not positive; otherwise it holds at least the
  // midpoint and two rim points.
  if (outline.size() < 3) return;
  Texture2D* texture = sprite_->isPlaceholder() ? nullptr : sprite_->getTexture();
  if (!texture && !sprite_->isPlaceholder()) return;
  const Vertex centre{outline[0], tint, texCoordFor(outline[0])};
  std::vector<Vertex> rim;
  rim.reserve(outline.size() - 1);
  for (std::size_t i = 1; i < outline.size(); ++i) rim.push_back({outline[i], tint, texCoordFor(outline[i])});
  // The vertices stay in content space and the transform goes along with them, whereas drawBar
  // transforms its corners itself.
  renderer.drawTriangleFan(texture, transform, centre, rim, sprite_->getBlendFunc());
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& transform, const Color4B& tint) {
  Texture2D* texture = sprite_->isPlaceholder() ? nullptr : sprite_->getTexture();
  if (!texture && !sprite_->isPlaceholder()) return;
  const float p = percentage_ / 100.0f;
  // The share of each axis that is shown: a rate of 0 keeps it full and a rate of 1 follows the
  // percentage. With rate (1, 0) at 25 percent the extent is (0.25, 1); a midpoint x of 0.5 then
  // puts the bar between 0.375 and 0.625 of the width.
  const Vec2 extent(1.0f - barChangeRate_.x + barChangeRate_.x * p, 1.0f - barChangeRate_.y + barChangeRate_.y * p);
  const Vec2 lo(midpoint_.x * (1.0f - extent.x), midpoint_.y * (1.0f - extent.y));
  const Vec2 hi = lo + extent;
  const float w = contentSize_.width, h = contentSize_.height;
  const Vec2 corners[4] = {Vec2(lo.x * w, lo.y * h), Vec2(hi.x * w, lo.y * h), Vec2(lo.x * w, hi.y * h),
                           Vec2(hi.x * w, hi.y * h)};
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {transform.apply(corners[i]), tint, texCoordFor(corners[i])};
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  renderer.drawTriangles(texture, quad, 4, indices, 6, sprite_->getBlendFunc());
}

}  // namespace tl
