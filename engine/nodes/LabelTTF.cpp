#include "engine/nodes/LabelTTF.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/LabelFontCache.h"
#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/Texture2D.h"
#include "engine/platform/sdl/TtfLibrary.h"

namespace tl {

namespace {
// Larger surfaces are refused by some drivers; text that big is a mistake anyway.
constexpr int kMaxTexturePixels = 8192;

int pixelSizeFor(float points) { return std::max(1, static_cast<int>(std::lround(points))); }
}  // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* label = new LabelTTF();
  return finishCreate(label, label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment));
}

LabelTTF::~LabelTTF() { safeRelease(texture_); }

bool LabelTTF::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
  if (!Label::init()) return false;
  fontFile_ = fontFile;
  fontSize_ = std::isfinite(fontSize) && fontSize > 0.0f ? fontSize : 12.0f;
  reopenFont();
  // Each setter relayouts; the last one leaves the final layout.
  setAlignment(hAlignment, vAlignment);
  setDimensions(dimensions.width, dimensions.height);
  setString(text);
  relayout();
  return true;
}

void LabelTTF::reopenFont() {
  hasFont_ = LabelFontCache::getInstance().getFont(fontFile_, pixelSizeFor(fontSize_)) != nullptr;
}

void LabelTTF::setFontFile(const std::string& fontFile) {
  if (fontFile == fontFile_) return;
  fontFile_ = fontFile;
  reopenFont();
  relayout();
}

void LabelTTF::setFontSize(float size) {
  if (!std::isfinite(size) || size <= 0.0f || size == fontSize_) return;
  fontSize_ = size;
  reopenFont();
  relayout();
}

float LabelTTF::measureLine(const std::string& line) const {
  if (line.empty() || !hasFont_) return 0.0f;
  TTF_Font* font = LabelFontCache::getInstance().getFont(fontFile_, pixelSizeFor(fontSize_));
  int width = 0, height = 0;
  // A font from the cache means the library is open.
  if (!font || TtfLibrary::loaded()->SizeUTF8(font, line.c_str(), &width, &height) != 0) return 0.0f;
  return static_cast<float>(width);
}

float LabelTTF::fontLineHeight() const {
  if (!hasFont_) return 0.0f;
  TTF_Font* font = LabelFontCache::getInstance().getFont(fontFile_, pixelSizeFor(fontSize_));
  return font ? static_cast<float>(TtfLibrary::loaded()->FontLineSkip(font)) : 0.0f;
}

void LabelTTF::onLayoutChanged() { texturePixelScale_ = 0.0f; }

void LabelTTF::renderTexture(float pixelScale) {
  safeRelease(texture_);
  texturePixelScale_ = pixelScale;
  const LabelLayout& layout = getLayout();
  if (!hasFont_ || layout.lines.empty()) return;
  TTF_Font* font = LabelFontCache::getInstance().getFont(fontFile_, pixelSizeFor(fontSize_ * pixelScale));
  if (!font) return;

  // Render every line first: the texture must hold the widest one even where the pixel-size font runs a little
  // wider than the design-size measurement.
  struct Rendered {
    SDL_Surface* surface;
    int x, y;
  };
  std::vector<Rendered> rendered;
  int width = static_cast<int>(std::ceil(layout.size.width * pixelScale));
  int height = static_cast<int>(std::ceil(layout.size.height * pixelScale));
  const SDL_Color white{255, 255, 255, 255};
  const TtfLibrary* ttf = TtfLibrary::loaded();
  const int layoutWidth = width;
  int widestExtent = 0;  // right edge of the widest rendered line
  for (const LabelLine& line : layout.lines) {
    if (line.text.empty()) continue;
    SDL_Surface* surface = ttf->RenderUTF8_Blended(font, line.text.c_str(), white);
    if (!surface) continue;
    const int x = static_cast<int>(std::lround(line.x * pixelScale));
    const int y = static_cast<int>(std::lround((layout.size.height - line.top) * pixelScale));
    width = std::max(width, x + surface->w);
    widestExtent = std::max(widestExtent, x + surface->w);
    height = std::max(height, y + surface->h);
    rendered.push_back({surface, x, y});
  }
  drawScale_ = widestExtent > layoutWidth && widestExtent > 0 ? static_cast<float>(layoutWidth) / widestExtent : 1.0f;
  width = std::min(width, kMaxTexturePixels);
  height = std::min(height, kMaxTexturePixels);
  if (rendered.empty() || width <= 0 || height <= 0) {
    for (Rendered& r : rendered) SDL_FreeSurface(r.surface);
    return;
  }
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (canvas) {
    SDL_FillRect(canvas, nullptr, 0);
    for (Rendered& r : rendered) {
      SDL_SetSurfaceBlendMode(r.surface, SDL_BLENDMODE_NONE);  // copy the glyph coverage as it is
      SDL_Rect where{r.x, r.y, r.surface->w, r.surface->h};
      SDL_BlitSurface(r.surface, nullptr, canvas, &where);
    }
    if (Texture2D* texture = Texture2D::createWithSurface(canvas)) retainAssign(texture_, texture);
    SDL_FreeSurface(canvas);
  }
  for (Rendered& r : rendered) SDL_FreeSurface(r.surface);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color) {
  if (opacity == 0 || !hasFont_ || getLayout().lines.empty()) return;
  // Text that cannot show is not rendered yet. The drawn texture may run past the layout by up to a line (the
  // descenders, the wider pixel-size font), so the test uses the layout grown by its height on every side.
  const Size& size = contentSize_;
  if (renderer.isOffTarget(transform, Rect(-size.height, -size.height, size.width + 2 * size.height, 3 * size.height)))
    return;
  const float pixelScale = std::max(0.05f, Director::getInstance().getContentScale());
  if (texturePixelScale_ != pixelScale) renderTexture(pixelScale);
  if (!texture_) return;
  const float w = texture_->getPixelsWide() / pixelScale * drawScale_;
  const float h = texture_->getPixelsHigh() / pixelScale * drawScale_;
  // The texture hangs from the top-left corner of the content.
  const Rect quad(0.0f, contentSize_.height - h, w, h);
  renderer.drawTexturedQuad(
      texture_, transform, quad,
      Rect(0, 0, static_cast<float>(texture_->getPixelsWide()), static_cast<float>(texture_->getPixelsHigh())),
      Color4B(color, opacity));
}

}  // namespace tl
