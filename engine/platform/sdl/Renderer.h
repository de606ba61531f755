#pragma once
// Draws through SDL_Renderer. Every primitive takes world (design-point) coordinates; the renderer maps them to
// the current target's pixels (y flipped to SDL's top-left origin) in one place: `toPixels`.
// All geometry goes through SDL_RenderGeometry, so nested transforms are exact.
#include <cstdint>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/platform/sdl/BlendFunc.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tl {

class Texture2D;

// One vertex in world (design-point) coordinates; `texCoord` is normalised (0..1, v down as in the image).
struct Vertex {
  Vec2 position;
  Color4B color;
  Vec2 texCoord;
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* getSDLRenderer() const { return renderer_; }
  // True when the backend supports custom blend modes and render targets (the OpenGL driver does).
  bool supportsCustomBlending() const { return customBlending_; }

  // Starts a frame on the window: `visibleOrigin`/`visibleSize` (design points) fill the whole output.
  void beginFrame(const Color4F& clearColor, const Vec2& visibleOrigin, const Size& visibleSize);
  // Number of draw calls since beginFrame (for benchmarks and tests).
  int getDrawCallCount() const { return drawCalls_; }

  // Triangles: `indices` index `vertices`, three per triangle. `texture` may be null for untextured colour.
  void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);

  // A textured quad: the rectangle `rect` in node space under `transform`, showing the texture region
  // `texRect` (pixels, top-left origin in the image). Colours per corner: bottom-left, bottom-right, top-left,
  // top-right. `flipX`/`flipY` mirror the image inside the quad.
  void drawTexturedQuad(Texture2D* texture, const AffineTransform& transform, const Rect& rect, const Rect& texRect,
                        const Color4B cornerColors[4], BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED,
                        bool flipX = false, bool flipY = false);
  // Same with one colour for all corners.
  void drawTexturedQuad(Texture2D* texture, const AffineTransform& transform, const Rect& rect, const Rect& texRect,
                        const Color4B& color, BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED, bool flipX = false,
                        bool flipY = false);
  // A solid rectangle in node space.
  void drawSolidRect(const AffineTransform& transform, const Rect& rect, const Color4B& color,
                     BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);
  // A rectangle with a colour per corner (bottom-left, bottom-right, top-left, top-right), blended linearly.
  void drawGradientRect(const AffineTransform& transform, const Rect& rect, const Color4B cornerColors[4],
                        BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);
  // A triangle fan: `center` then `rim` points in order (node space under `transform`). Texture optional;
  // texture coordinates are taken from the vertices.
  void drawTriangleFan(Texture2D* texture, const AffineTransform& transform, const Vertex& center,
                       const std::vector<Vertex>& rim, BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED);

  // Redirects drawing into `target` (a render-target texture) until the matching popRenderTarget.
  // `viewport` is the design-point rectangle that maps onto the whole texture. Targets nest.
  void pushRenderTarget(Texture2D* target, const Rect& viewport);
  void popRenderTarget();
  // The design-point rectangle the current target shows, and the target's size in pixels.
  const Rect& getTargetViewport() const { return currentTarget().viewport; }
  int getTargetPixelWidth() const { return currentTarget().pixelWidth; }
  int getTargetPixelHeight() const { return currentTarget().pixelHeight; }
  // Limits drawing on the current target to `worldRect` (within any clip already set there) until the matching
  // popClipRect. Each target keeps its own clips: a target pushed meanwhile starts unclipped.
  void pushClipRect(const Rect& worldRect);
  void popClipRect();
  // Clears the current target (window or texture) to `color`.
  void clear(const Color4F& color);

  // True when the rectangle `rect` in node space under `transform` lies wholly outside the current target's
  // pixels or its clip, so that nothing of it could show. Drawing skips such geometry (and with it the upload of a
  // texture that nothing visible uses yet); a node with costly preparation can ask first.
  bool isOffTarget(const AffineTransform& transform, const Rect& rect) const;

  // Maps a world point to pixels of the current target (top-left origin).
  Vec2 toPixels(const Vec2& world) const;
  // Window pixels → design points (top-left pixel origin in, bottom-left design origin out).
  Vec2 windowPixelsToDesign(const Vec2& pixels) const;

  // The SDL blend mode for a blend function (cached custom modes).
  int sdlBlendMode(BlendFunc blend) const;

 private:
  struct PixelRect {
    int x, y, w, h;
  };
  struct TargetState {
    SDL_Texture* texture;
    Rect viewport;
    int pixelWidth;
    int pixelHeight;
    std::vector<PixelRect> clips;
  };
  void applyTarget(const TargetState& state);
  // Whether the pixel-space box [x0, x1] x [y0, y1] misses the current target's pixels or clip.
  bool missesTarget(float x0, float y0, float x1, float y1) const;
  void applyClip(const TargetState& state);
  const TargetState& currentTarget() const { return targets_.back(); }

  SDL_Renderer* renderer_;
  bool customBlending_ = false;
  int drawCalls_ = 0;
  std::vector<TargetState> targets_;  // [0] is the window
  std::vector<Vertex> scratch_;       // vertices mapped to pixels
};

}  // namespace tl
