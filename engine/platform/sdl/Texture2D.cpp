#include "engine/platform/sdl/Texture2D.h"

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/sdl/Renderer.h"

namespace tl {

namespace {
SDL_Renderer* currentRenderer() {
  Renderer* renderer = Director::getInstance().getRenderer();
  return renderer ? renderer->getSDLRenderer() : nullptr;
}
}  // namespace

Texture2D* Texture2D::createWithSDLTexture(SDL_Texture* texture, bool renderTarget) {
  if (!texture) return nullptr;
  auto* result = new Texture2D();
  result->texture_ = texture;
  result->renderTarget_ = renderTarget;
  SDL_QueryTexture(texture, nullptr, nullptr, &result->width_, &result->height_);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  result->autorelease();
  return result;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface) {
  SDL_Renderer* renderer = currentRenderer();
  if (!surface || !renderer) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) {
    TL_LOG_WARN(std::string("could not create a texture: ") + SDL_GetError());
    return nullptr;
  }
  return createWithSDLTexture(texture, false);
}

Texture2D* Texture2D::createRenderTarget(int pixelWidth, int pixelHeight) {
  SDL_Renderer* renderer = currentRenderer();
  if (!renderer || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pixelWidth, pixelHeight);
  if (!texture) {
    TL_LOG_WARN(std::string("could not create a render target: ") + SDL_GetError());
    return nullptr;
  }
  return createWithSDLTexture(texture, true);
}

Texture2D::~Texture2D() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void Texture2D::setAntiAliasTexParameters() {
  antiAliased_ = true;
  if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
}

void Texture2D::setAliasTexParameters() {
  antiAliased_ = false;
  if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

}  // namespace tl
