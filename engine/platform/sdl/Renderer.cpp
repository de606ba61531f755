/*
 * Turns node-space quads and fans and world-space triangle lists into SDL geometry calls on the
 * window or a texture. Quads and fans apply their transform, then go through drawTriangles, which
 * maps vertices to pixels, drops geometry that misses the target or its clip, sets the blend mode
 * and issues the SDL call. A stack of target states records where drawing goes, which design
 * rectangle it shows and its clips; the top entry drives mapping, culling and clipping, and SDL's
 * own target and clip are kept in step with it. beginFrame rebuilds the stack from the window, so
 * pushes must be matched by pops within one frame.
 */
#include "engine/platform/sdl/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/platform/sdl/Texture2D.h"

namespace tl {

// drawTriangles casts the address of a vertex colour to SDL_Color. This checks the size; the
// channels must also stay in the order r, g, b, a.
static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

namespace {
// Gives source + destination * (1 - source alpha). Half-transparent red stored as (0.5, 0, 0, 0.5)
// over white gives (1, 0.5, 0.5).
SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
// Keeps the destination's colour and multiplies its alpha by the source alpha: 0.8 under a mask of
// 0.5 becomes 0.4. The source's colour has no effect.
SDL_BlendMode maskBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
// Scales all four destination channels by the source alpha, or by one minus it when inverse, so
// colour and alpha fade together, as premultiplied pixels need.
SDL_BlendMode multiplyAllBlend(bool inverse) {
  const SDL_BlendFactor factor = inverse ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA;
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, factor, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, factor,
                                    SDL_BLENDOPERATION_ADD);
}
// Both factors are one for colour and alpha alike, so the source's alpha takes part in the
// subtraction too and is not used as a weight.
SDL_BlendMode subtractBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
}
// Gives destination * (1 + source) per channel: a destination of 0.4 under a source of 1 becomes
// 0.8, and a source of 0 leaves it unchanged.
SDL_BlendMode doubleBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
  // Custom blend modes are all-or-nothing per driver; probing one on a scratch texture tells.
  if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1)) {
    // SDL refuses an unsupported mode with a non-zero result. If the scratch texture cannot be
    // created at all, the flag keeps its default of false.
    customBlending_ = SDL_SetTextureBlendMode(probe, maskBlend()) == 0;
    SDL_DestroyTexture(probe);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The window entry exists from the start, because currentTarget reads the back of the stack
  // unchecked. Until beginFrame sets a design rectangle, one world unit is one pixel.
  targets_.push_back({nullptr, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), w, h, {}});
}

Renderer::~Renderer() = default;

// Without custom modes the masks and subtraction fall back to SDL's colour modulation, which
// leaves the destination alpha alone, and doubling falls back to plain addition. These are
// approximations, not the same picture.
int Renderer::sdlBlendMode(BlendFunc blend) const {
  switch (blend) {
    case BlendFunc::ALPHA_NON_PREMULTIPLIED: return SDL_BLENDMODE_BLEND;
    case BlendFunc::ALPHA_PREMULTIPLIED: return customBlending_ ? premultipliedBlend() : SDL_BLENDMODE_BLEND;
    case BlendFunc::ADDITIVE: return SDL_BLENDMODE_ADD;
    case BlendFunc::DISABLE: return SDL_BLENDMODE_NONE;
    case BlendFunc::MASK_MULTIPLY_ALPHA: return customBlending_ ? maskBlend() : SDL_BLENDMODE_MOD;
    case BlendFunc::MASK_MULTIPLY_ALL: return customBlending_ ? multiplyAllBlend(false) : SDL_BLENDMODE_MOD;
    case BlendFunc::MASK_MULTIPLY_ALL_INVERSE: return customBlending_ ? multiplyAllBlend(true) : SDL_BLENDMODE_MOD;
    case BlendFunc::SUBTRACT: return customBlending_ ? subtractBlend() : SDL_BLENDMODE_MOD;
    case BlendFunc::DOUBLE_DESTINATION: return customBlending_ ? doubleBlend() : SDL_BLENDMODE_ADD;
  }
  return SDL_BLENDMODE_BLEND;
}

void Renderer::beginFrame(const Color4F& clearColor, const Vec2& visibleOrigin, const Size& visibleSize) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Dropping the whole stack also discards any target or clip left pushed by the previous frame.
  targets_.clear();
  targets_.push_back({nullptr, Rect(visibleOrigin, visibleSize), w, h, {}});
  // The window must be the SDL target before the clear below, or the clear would hit whatever
  // target was last set.
  applyTarget(targets_.back());
  drawCalls_ = 0;
  clear(clearColor);
}

// The target goes first because SDL applies the viewport and clip to the target that is current. A
// null texture selects the window, and a null viewport covers the whole target.
void Renderer::applyTarget(const TargetState& state) {
  SDL_SetRenderTarget(renderer_, state.texture);
  SDL_RenderSetViewport(renderer_, nullptr);
  applyClip(state);
}

void Renderer::applyClip(const TargetState& state) {
  // No clip at all means unrestricted drawing, unlike a clip of zero size, which must hide
  // everything. Only the last clip is needed, since pushClipRect has already cut it to the ones
  // below.
  if (state.clips.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const PixelRect& clip = state.clips.back();
  // SDL treats an empty clip rectangle as "no clipping"; a one-pixel rectangle off the target draws nothing.
  const SDL_Rect rect = clip.w > 0 && clip.h > 0 ? SDL_Rect{clip.x, clip.y, clip.w, clip.h} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void Renderer::pushClipRect(const Rect& worldRect) {
  TargetState& target = targets_.back();
  // World y points up and pixel y down, so the top-left pixel corner comes from the smallest x and
  // the largest y.
  const Vec2 a = toPixels(Vec2(worldRect.getMinX(), worldRect.getMaxY()));
  const Vec2 b = toPixels(Vec2(worldRect.getMaxX(), worldRect.getMinY()));
  PixelRect bounds =
      target.clips.empty() ? PixelRect{0, 0, target.pixelWidth, target.pixelHeight} : target.clips.back();
  // Edges are rounded to the nearest pixel (10.4 to 10, 10.5 to 11), so two clips sharing a world
  // edge share the pixel edge too. Each side is then cut to the enclosing clip: 80..130 inside
  // 0..100 leaves 80..100.
  const int x0 = std::max(bounds.x, static_cast<int>(std::floor(std::min(a.x, b.x) + 0.5f)));
  const int y0 = std::max(bounds.y, static_cast<int>(std::floor(std::min(a.y, b.y) + 0.5f)));
  const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::floor(std::max(a.x, b.x) + 0.5f)));
  const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::floor(std::max(a.y, b.y) + 0.5f)));
  // A clip that lies outside its parent would get a negative size, as 110..120 inside 80..100
  // does. It is stored as zero, which applyClip turns into a rectangle that hides everything.
  target.clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip(target);
}

void Renderer::popClipRect() {
  TargetState& target = targets_.back();
  if (target.clips.empty()) {
    TL_LOG_WARN("popClipRect without a matching push");
    return;
  }
  target.clips.pop_back();
  applyClip(target);
}

void Renderer::pushRenderTarget(Texture2D* target, const Rect& viewport) {
  if (!target || !target->isRenderTarget()) {
    TL_LOG_WARN("pushRenderTarget: the texture was not created as a render target");
    // The copy includes the current clips, so SDL's state already fits it and needs no
    // applyTarget.
    targets_.push_back(targets_.back());  // keep push/pop balanced; drawing goes on where it was
    return;
  }
  targets_.push_back({target->getSDLTexture(), viewport, target->getPixelsWide(), target->getPixelsHigh(), {}});
  applyTarget(targets_.back());
}

void Renderer::popRenderTarget() {
  // The window entry at the bottom is never popped, which keeps currentTarget valid.
  if (targets_.size() <= 1) {
    TL_LOG_WARN("popRenderTarget without a matching push");
    return;
  }
  // The entry below still holds its own viewport and clips, so applying it restores drawing
  // exactly as it was before the push.
  targets_.pop_back();
  applyTarget(targets_.back());
}

void Renderer::clear(const Color4F& color) {
  // Clamps, then rounds by adding a half before truncation: 0.5 gives 128, and 1.0 gives 255.5,
  // cut to 255.
  auto byte = [](float v) { return static_cast<Uint8>(clampf(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
  // SDL clears the whole target here, whatever clip is set.
  SDL_RenderClear(renderer_);
}

Vec2 Renderer::toPixels(const Vec2& world) const {
  // The one place where design points (y up) become target pixels (y down).
  const TargetState& target = currentTarget();
  const Rect& vp = target.viewport;
  // With a 960x640 viewport at the origin on 1920x1280 pixels the scale is 2, so world (100, 100)
  // lands at (200, 1080). A viewport without width or height gets scale 0 in place of a division
  // by zero.
  const float sx = vp.size.width > 0 ? target.pixelWidth / vp.size.width : 0.0f;
  const float sy = vp.size.height > 0 ? target.pixelHeight / vp.size.height : 0.0f;
  return Vec2((world.x - vp.origin.x) * sx, target.pixelHeight - (world.y - vp.origin.y) * sy);
}

// The inverse of toPixels, but for the window entry even while a texture is the current target,
// since input refers to the window. With the same sizes, pixel (200, 1080) gives back (100, 100).
Vec2 Renderer::windowPixelsToDesign(const Vec2& pixels) const {
  const TargetState& window = targets_.front();
  const Rect& vp = window.viewport;
  const float sx = window.pixelWidth > 0 ? vp.size.width / window.pixelWidth : 0.0f;
  const float sy = window.pixelHeight > 0 ? vp.size.height / window.pixelHeight : 0.0f;
  return Vec2(vp.origin.x + pixels.x * sx, vp.origin.y + (window.pixelHeight - pixels.y) * sy);
}

bool Renderer::missesTarget(float x0, float y0, float x1, float y1) const {
  const TargetState& target = currentTarget();
  float left = 0.0f, top = 0.0f;
  float right = static_cast<float>(target.pixelWidth), bottom = static_cast<float>(target.pixelHeight);
  // The clip replaces the target's bounds because pushClipRect has already cut it to them.
  if (!target.clips.empty()) {
    const PixelRect& clip = target.clips.back();
    left = static_cast<float>(clip.x);
    top = static_cast<float>(clip.y);
    right = static_cast<float>(clip.x + clip.w);
    bottom = static_cast<float>(clip.y + clip.h);
  }
  // Not-a-number corners compare false everywhere and are left to SDL, as before.
  return x1 < left || x0 > right || y1 < top || y0 > bottom;
}

// All four corners are needed because a rotation or skew can make any of them the extreme. The
// test uses their bounding box, so a rotated rectangle may count as on target although only its
// box overlaps; the reverse does not happen.
bool Renderer::isOffTarget(const AffineTransform& transform, const Rect& rect) const {
  const Vec2 corners[4] = {
      transform.apply(Vec2(rect.getMinX(), rect.getMinY())), transform.apply(Vec2(rect.getMaxX(), rect.getMinY())),
      transform.apply(Vec2(rect.getMinX(), rect.getMaxY())), transform.apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
  Vec2 low = toPixels(corners[0]), high = low;
  for (const Vec2& corner : corners) {
    const Vec2 p = toPixels(corner);
    low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
    high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
  }
  return missesTarget(low.x, low.y, high.x, high.y);
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendFunc blend) {
  if (!vertices || vertexCount <= 0) return;
  // The buffer is kept between calls to save allocations, and its contents last only until the
  // next call.
  scratch_.resize(static_cast<std::size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    scratch_[i] = vertices[i];
    scratch_[i].position = toPixels(vertices[i].position);
  }
  Vec2 low = scratch_[0].position, high = low;
  for (const Vertex& v : scratch_) {
    low = Vec2(std::min(low.x, v.position.x), std::min(low.y, v.position.y));
    high = Vec2(std::max(high.x, v.position.x), std::max(high.y, v.position.y));
  }
  // Culling comes before the texture is asked for its SDL handle, and culled geometry is not
  // counted as a draw call.
  if (missesTarget(low.x, low.y, high.x, high.y)) return;
  SDL_Texture* sdlTexture = texture ? texture->getSDLTexture() : nullptr;
  const auto mode = static_cast<SDL_BlendMode>(sdlBlendMode(blend));
  // SDL takes the blend mode from the texture for textured geometry and from the renderer's draw
  // state otherwise. It is set on every draw because the same texture may be used with different
  // modes.
  if (sdlTexture) {
    SDL_SetTextureBlendMode(sdlTexture, mode);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  const int stride = static_cast<int>(sizeof(Vertex));
  const Vertex* v = scratch_.data();
  // Position, colour and texture coordinate lie interleaved in Vertex, so all three share one
  // stride. With null indices SDL takes the vertices in order, three to a triangle.
  SDL_RenderGeometryRaw(renderer_, sdlTexture, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                        stride, sdlTexture ? &v->texCoord.x : nullptr, sdlTexture ? stride : 0, vertexCount, indices,
                        indices ? indexCount : 0, indices ? static_cast<int>(sizeof(int)) : 0);
  ++drawCalls_;
}

namespace {
// Two triangles sharing the diagonal from bottom-right (1) to top-left (2). The numbers rely on
// the corner order that quadCorners writes.
const int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Fills in world positions only, in the order bottom-left, bottom-right, top-left, top-right; the
// callers set colours and texture coordinates in that same order.
void quadCorners(const AffineTransform& transform, const Rect& rect, Vertex out[4]) {
  out[0].position = transform.apply(Vec2(rect.getMinX(), rect.getMinY()));
  out[1].position = transform.apply(Vec2(rect.getMaxX(), rect.getMinY()));
  out[2].position = transform.apply(Vec2(rect.getMinX(), rect.getMaxY()));
  out[3].position = transform.apply(Vec2(rect.getMaxX(), rect.getMaxY()));
}
}  // namespace

void Renderer::drawTexturedQuad(Texture2D* texture, const AffineTransform& transform, const Rect& rect,
                                const Rect& texRect, const Color4B cornerColors[4], BlendFunc blend, bool flipX,
                                bool flipY) {
  // The size is a divisor below, so a texture without pixels must stop here.
  if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
  Vertex quad[4];
  quadCorners(transform, rect, quad);
  const float tw = static_cast<float>(texture->getPixelsWide());
  const float th = static_cast<float>(texture->getPixelsHigh());
  float u0 = texRect.getMinX() / tw, u1 = texRect.getMaxX() / tw;
  // Image rows count downwards, so the region's smallest y is its top. Rows 20 to 60 of a texture
  // 100 high give vTop 0.2 and vBottom 0.6.
  float vTop = texRect.getMinY() / th, vBottom = texRect.getMaxY() / th;
  // Mirroring swaps texture coordinates only; positions and corner colours stay where they are.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vTop, vBottom);
  quad[0].texCoord = Vec2(u0, vBottom);
  quad[1].texCoord = Vec2(u1, vBottom);
  quad[2].texCoord = Vec2(u0, vTop);
  quad[3].texCoord = Vec2(u1, vTop);
  for (int i = 0; i < 4; ++i) quad[i].color = cornerColors[i];
  drawTriangles(texture, quad, 4, kQuadIndices, 6, blend);
}

void Renderer::drawTexturedQuad(Texture2D* texture, const AffineTransform& transform, const Rect& rect,
                                const Rect& texRect, const Color4B& color, BlendFunc blend, bool flipX, bool flipY) {
  const Color4B colors[4] = {color, color, color, color};
  drawTexturedQuad(texture, transform, rect, texRect, colors, blend, flipX, flipY);
}

void Renderer::drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color,
                             BlendFunc blend) {
  const Color4B colors[4] = {color, color, color, color};
  drawGradientRect(transform, rect, colors, blend);
}

void Renderer::drawGradientRect(const AffineTransform& transform, const Rect& rect, const Color4B cornerColors[4],
                                BlendFunc blend) {
  Vertex quad[4];
  quadCorners(transform, rect, quad);
  for (int i = 0; i < 4; ++i) quad[i].color = cornerColors[i];
  // With no texture, the unset texture coordinates are never handed to SDL.
  drawTriangles(nullptr, quad, 4, kQuadIndices, 6, blend);
}

void Renderer::drawTriangleFan(Texture2D* texture, const AffineTransform& transform, const Vertex& center,
                               const std::vector<Vertex>& rim, BlendFunc blend) {
  // One triangle needs the centre and two rim points.
  if (rim.size() < 2) return;
  std::vector<Vertex> vertices;
  vertices.reserve(rim.size() + 1);
  vertices.push_back(center);
  vertices.insert(vertices.end(), rim.begin(), rim.end());
  // The centre is transformed together with the rim, because drawTriangles expects world
  // positions.
  for (Vertex& v : vertices) v.position = transform.apply(v.position);
  std::vector<int> indices;
  indices.reserve((rim.size() - 1) * 3);
  // Index 0 is the centre. Four rim points give (0,1,2), (0,2,3) and (0,3,4). The last point is
  // not joined to the first, so a closed shape must repeat its first rim point at the end.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                static_cast<int>(indices.size()), blend);
}

}  // namespace tl
