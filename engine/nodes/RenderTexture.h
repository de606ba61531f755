#pragma once
// A texture that nodes are drawn into, shown by its own sprite. One texture pixel is one design point, so the
// texture is as many pixels as the render texture is points; design coordinates (0, 0)..(width, height) map onto
// it. Anchor (0.5, 0.5), content size = the texture's size.
//
//   auto* rt = RenderTexture::create(256, 128);
//   rt->beginWithClear(0, 0, 0, 0);
//   rt->render(piece);   // the piece with its own transform, as if it stood at the scene's origin
//   rt->end();
//
// Drawing happens at once (between begin and end), not at the next frame. What is drawn over a transparent
// clear holds premultiplied colour: the own sprite draws it with ALPHA_PREMULTIPLIED, and other sprites made
// from getTexture() should do the same.
#include <string>

#include "engine/base/Color.h"
#include "engine/nodes/Node.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace tl {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
 public:
  // Null when the size is not positive, there is no renderer, or targets are not supported.
  static RenderTexture* create(int width, int height);
  ~RenderTexture() override;

  bool initWithSize(int width, int height);

  // Starts drawing into the texture (keeping what is there) / after clearing it to the colour.
  void begin();
  void beginWithClear(float r, float g, float b, float a);
  // Clears to the colour; between begin and end, or on its own.
  void clear(float r, float g, float b, float a);
  // Draws `node` and its children with the node's own transform (its parent's is not applied).
  void render(Node* node);
  void end();
  bool isDrawing() const { return drawing_; }

  Sprite* getSprite() const { return sprite_; }
  Texture2D* getTexture() const { return texture_; }

  // The pixels with straight (not premultiplied) alpha, rows top to bottom; empty on failure.
  FrameImage readPixels() const;
  // Writes a PNG (straight alpha). False (with an error logged) on failure.
  bool saveToFile(const std::string& path) const;

 protected:
  RenderTexture() = default;

 private:
  Texture2D* texture_ = nullptr;
  Sprite* sprite_ = nullptr;  // a child
  bool drawing_ = false;
};

}  // namespace tl
