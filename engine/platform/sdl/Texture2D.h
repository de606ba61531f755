#pragma once
// An image on the GPU. Sizes are in pixels; sprites treat one pixel as one design point. A texture made with
// createDeferred keeps its pixels in memory and goes to the GPU the first time it is drawn: the start-up loads
// sheets that the first screen does not show, and uploading them would only hold that screen back.
#include <string>

#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Texture;
struct SDL_Surface;

namespace tl {

class Texture2D : public Ref {
 public:
  // Takes ownership of `texture`. `renderTarget` says it was created with target access (RenderTexture).
  static Texture2D* createWithSDLTexture(SDL_Texture* texture, bool renderTarget = false);
  // Uploads a surface to the current renderer (autoreleased); null when there is no renderer or on failure.
  static Texture2D* createWithSurface(SDL_Surface* surface);
  // Takes ownership of `surface` and uploads it on the first getSDLTexture (autoreleased); null when there is no
  // renderer. An upload that fails then leaves the texture empty, with a warning.
  static Texture2D* createDeferred(SDL_Surface* surface);
  // A blank texture that can be drawn into (autoreleased); null when targets are unsupported.
  static Texture2D* createRenderTarget(int pixelWidth, int pixelHeight);

  ~Texture2D() override;

  // Uploads a deferred texture first.
  SDL_Texture* getSDLTexture();
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  // Size in design points (1:1 with pixels).
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  bool isRenderTarget() const { return renderTarget_; }

  // Linear filtering (smooth when scaled) — the default.
  void setAntiAliasTexParameters();
  // Nearest-pixel filtering.
  void setAliasTexParameters();
  bool isAntiAliased() const { return antiAliased_; }

  // The name the texture cache knows it by ("" for textures made in code).
  const std::string& getPath() const { return path_; }
  void setPath(const std::string& path) { path_ = path; }

 private:
  Texture2D() = default;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* pending_ = nullptr;  // a deferred texture's pixels until they are uploaded
  int width_ = 0;
  int height_ = 0;
  bool renderTarget_ = false;
  bool antiAliased_ = true;
  std::string path_;
};

}  // namespace tl
