/*
 * Generates the images the node tests draw with and prepares the state each test starts from.
 * Pixel functions are turned into surfaces, which then become either PNG files in a temporary
 * folder on the search path or textures made directly in memory. The folder lives as long as its
 * fixture object. Font caches are cleared before the scene starts, so no test depends on which
 * fonts an earlier one loaded.
 */
#include "tests/engine/nodes/NodesTestSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <stdlib.h>

#include <fstream>

#include "engine/nodes/LabelBMFontConfig.h"
#include "engine/nodes/LabelFontCache.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/sdl/Texture2D.h"

namespace tl::test {

namespace {
// Returns a surface the caller must free, or null if it could not be created.
SDL_Surface* makeSurface(int width, int height, const PixelFunction& pixel) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  for (int y = 0; y < height; ++y) {
    // Rows are reached through the pitch, in bytes, since a row may be padded beyond width * 4.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      const Color4B c = pixel(x, y);
      row[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
    }
  }
  return surface;
}
}  // namespace

AssetFolder::AssetFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tl-nodes-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's writable buffer. If it
  // fails, path_ stays empty and the destructor has nothing to remove.
  if (mkdtemp(pattern.data())) path_ = pattern;
  FileUtils::getInstance().addSearchPath(path_.string());
  FileUtils::getInstance().addSearchPath(TL_NODES_FIXTURE_DIR);
}

AssetFolder::~AssetFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw on a file system error, which matters inside a
  // destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void AssetFolder::writeText(const std::string& name, const std::string& text) const {
  std::ofstream(path_ / name, std::ios::binary) << text;
}

void AssetFolder::writeImage(const std::string& name, int width, int height, const PixelFunction& pixel) const {
  SDL_Surface* surface = makeSurface(width, height, pixel);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(IMG_SavePNG(surface, (path_ / name).c_str()), 0);
  SDL_FreeSurface(surface);
}

void AssetFolder::writeDigitsPage() const {
  SDL_Surface* page = makeSurface(256, 64, [](int x, int y) {
    const bool solidCell = x >= 222 && x < 242 && y < 30;
    return solidCell ? Color4B::WHITE : Color4B(255, 255, 255, 0);
  });
  ASSERT_NE(page, nullptr);
  // The font library may already be running for the labels, so it is started only if needed and is
  // not shut down here.
  if (TTF_WasInit() || TTF_Init() == 0) {
    if (TTF_Font* font = TTF_OpenFont(kTestFont, 28)) {
      for (int digit = 0; digit < 10; ++digit) {
        const char text[2] = {static_cast<char>('0' + digit), 0};
        SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
        if (!glyph) continue;
        // Centres the digit in its 20 x 30 cell: a 3 rendered 16 pixels wide starts at 60 + (20 -
        // 16) / 2 = 62.
        SDL_Rect cell{digit * 20 + (20 - glyph->w) / 2, (30 - glyph->h) / 2, glyph->w, glyph->h};
        // Copies the glyph's colour and alpha as they are instead of blending them onto the page.
        SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyph, nullptr, page, &cell);
        SDL_FreeSurface(glyph);
      }
      TTF_CloseFont(font);
    }
  }
  EXPECT_EQ(IMG_SavePNG(page, (path_ / "digits_0.png").c_str()), 0);
  SDL_FreeSurface(page);
}

Texture2D* makeTexture(int width, int height, const PixelFunction& pixel) {
  SDL_Surface* surface = makeSurface(width, height, pixel);
  if (!surface) return nullptr;
  Texture2D* texture = Texture2D::createWithSurface(surface);
  SDL_FreeSurface(surface);
  return texture;
}

void NodeTest::SetUp() {
  ASSERT_TRUE(app.isOpen());
  // Fonts report a missing file once per run; each test starts afresh.
  LabelFontCache::getInstance().clear();
  BMFontConfig::purgeCache();
  scene = Scene::create();
  app.runScene(scene);
}

}  // namespace tl::test
