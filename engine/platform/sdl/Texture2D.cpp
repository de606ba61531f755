/*
 * Wraps SDL textures and the surfaces they come from in reference-counted objects. The immediate
 * factories create the SDL texture at once and finish in createWithSDLTexture, while a deferred
 * one holds only its surface until getSDLTexture uploads it. SDL needs a renderer for each
 * creation, and it is looked up through the director at that moment.
 */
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

// The linear mode set here agrees with the initial antiAliased_ of true.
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

// The surface stays the caller's, to free whether or not this succeeds.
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

Texture2D* Texture2D::createDeferred(SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (!currentRenderer()) {
    // Ownership passed with the call, so the surface is freed even when no texture object comes of
    // it.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  auto* result = new Texture2D();
  result->pending_ = surface;
  // Taken from the surface so that sizes are known before anything is uploaded.
  result->width_ = surface->w;
  result->height_ = surface->h;
  result->autorelease();
  return result;
}

SDL_Texture* Texture2D::getSDLTexture() {
  if (pending_) {
    SDL_Surface* surface = pending_;
    // Cleared before the attempt, so a failed upload warns once and later calls simply answer
    // null.
    pending_ = nullptr;
    SDL_Renderer* renderer = currentRenderer();
    texture_ = renderer ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (texture_) {
      // The filter may have been chosen while there was no SDL texture to set it on; antiAliased_
      // carried the choice here.
      SDL_SetTextureScaleMode(texture_, antiAliased_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    } else {
      TL_LOG_WARN("could not create a texture for " + (path_.empty() ? std::string("an image") : path_) + ": " +
                  SDL_GetError());
    }
  }
  return texture_;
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
  // At most one of the two is set, since an upload clears pending_.
  if (pending_) SDL_FreeSurface(pending_);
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
