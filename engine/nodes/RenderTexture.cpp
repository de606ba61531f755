/*
 * Redirects drawing into a texture it holds and shows that texture through a child sprite. begin
 * pushes the texture as the renderer's target and end pops it, with drawing_ keeping the two
 * paired; render works only between them, while clear opens a short session of its own when
 * needed. Reading back goes straight to SDL and converts the result to straight alpha for saving.
 */
#include "engine/nodes/RenderTexture.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/Texture2D.h"

namespace tl {

RenderTexture* RenderTexture::create(int width, int height) {
  auto* node = new RenderTexture();
  return finishCreate(node, node->initWithSize(width, height));
}

RenderTexture::~RenderTexture() {
  // Pops the target while the texture is still held.
  if (drawing_) end();
  safeRelease(texture_);
}

bool RenderTexture::initWithSize(int width, int height) {
  if (!Node::init() || width <= 0 || height <= 0) return false;
  Texture2D* texture = Texture2D::createRenderTarget(width, height);
  if (!texture) return false;
  retainAssign(texture_, texture);
  anchorPoint_ = Vec2(0.5f, 0.5f);
  setContentSize(texture_->getContentSize());
  sprite_ = Sprite::createWithTexture(texture_);
  if (!sprite_) return false;
  sprite_->setAnchorPoint(Vec2(0, 0));
  sprite_->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
  addChild(sprite_);
  clear(0, 0, 0, 0);  // a fresh target holds whatever the driver left there
  return true;
}

void RenderTexture::begin() {
  Renderer* renderer = Director::getInstance().getRenderer();
  // A second begin is ignored, so one end matches the single push.
  if (drawing_ || !renderer || !texture_) return;
  renderer->pushRenderTarget(texture_, Rect(Vec2(), texture_->getContentSize()));
  drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
  Renderer* renderer = Director::getInstance().getRenderer();
  if (!renderer || !texture_) return;
  if (drawing_) {
    renderer->clear(Color4F(r, g, b, a));
    return;
  }
  begin();
  // begin may have declined, and then there is nothing to clear or pop.
  if (drawing_) {
    renderer->clear(Color4F(r, g, b, a));
    end();
  }
}

void RenderTexture::render(Node* node) {
  Renderer* renderer = Director::getInstance().getRenderer();
  if (!node || !renderer) return;
  if (!drawing_) {
    TL_LOG_WARN("RenderTexture::render outside begin/end; nothing drawn");
    return;
  }
  // Starts from full opacity and white, so nothing is inherited from the node's parents.
  node->visit(*renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
}

void RenderTexture::end() {
  Renderer* renderer = Director::getInstance().getRenderer();
  if (!drawing_) return;
  drawing_ = false;
  if (renderer) renderer->popRenderTarget();
}

FrameImage RenderTexture::readPixels() const {
  FrameImage image;
  Renderer* renderer = Director::getInstance().getRenderer();
  if (!renderer || !texture_) return image;
  SDL_Renderer* sdl = renderer->getSDLRenderer();
  image.width = texture_->getPixelsWide();
  image.height = texture_->getPixelsHigh();
  // Widening before the multiplication keeps the byte count from overflowing int; each pixel takes
  // four bytes.
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  // Reading may happen while this or another target is active, so the current one is put back
  // before the status is checked.
  SDL_Texture* previous = SDL_GetRenderTarget(sdl);
  SDL_SetRenderTarget(sdl, texture_->getSDLTexture());
  const int status = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4);
  SDL_SetRenderTarget(sdl, previous);
  if (status != 0) {
    TL_LOG_ERROR(std::string("could not read a render texture: ") + SDL_GetError());
    return FrameImage();
  }
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const unsigned a = image.rgba[i + 3];
    // Zero alpha has no colour to recover and would divide by zero; full alpha is already
    // straight.
    if (a == 0 || a == 255) continue;
    // Divides the alpha back out, with a / 2 rounding to nearest. A channel of 64 at alpha 128
    // becomes (16320 + 64) / 128 = 128. The cap handles a channel larger than its alpha, which
    // would exceed 255.
    for (int k = 0; k < 3; ++k)
      image.rgba[i + k] = static_cast<std::uint8_t>(std::min(255u, (image.rgba[i + k] * 255u + a / 2) / a));
  }
  return image;
}

bool RenderTexture::saveToFile(const std::string& path) const {
  const FrameImage image = readPixels();
  if (image.width <= 0) {
    TL_LOG_ERROR("could not save " + path + ": nothing to read");
    return false;
  }
  return image.savePNG(path);
}

}  // namespace tl
