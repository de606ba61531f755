#include "engine/nodes/LabelFontCache.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/sdl/TtfLibrary.h"

namespace tl {

LabelFontCache& LabelFontCache::getInstance() {
  static LabelFontCache instance;
  return instance;
}

LabelFontCache::~LabelFontCache() { clear(); }

void LabelFontCache::clear() {
  // A font was only ever opened through the library, so without it there is nothing to close.
  if (const TtfLibrary* ttf = TtfLibrary::loaded()) {
    for (auto& entry : fonts_) {
      if (entry.second && ttf->WasInit()) ttf->CloseFont(entry.second);
    }
  }
  fonts_.clear();
  reported_.clear();
}

std::string LabelFontCache::resolve(const std::string& fontFile) const {
  // Font names are written in code, not read from data, so a font outside the asset folders (a system font in
  // tests and tools) may be given by its full path.
  const std::filesystem::path direct(fontFile);
  if (direct.is_absolute()) {
    std::error_code error;
    return std::filesystem::is_regular_file(direct, error) ? fontFile : "";
  }
  return FileUtils::getInstance().fullPathForFilename(fontFile);
}

TTF_Font* LabelFontCache::getFont(const std::string& fontFile, int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  const auto key = std::make_pair(fontFile, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

  TTF_Font* font = nullptr;
  const TtfLibrary* ttf = TtfLibrary::load();
  if (!ttf || (!ttf->WasInit() && ttf->Init() != 0)) {
    if (reported_.insert("").second) TL_LOG_ERROR(std::string("could not start the font renderer: ") + SDL_GetError());
  } else if (const std::string path = resolve(fontFile); path.empty()) {
    if (reported_.insert(fontFile).second) TL_LOG_WARN("missing font " + fontFile);
  } else {
    font = ttf->OpenFont(path.c_str(), pixelSize);
    if (font) ttf->SetFontHinting(font, TTF_HINTING_NONE);
    if (!font && reported_.insert(fontFile).second) {
      TL_LOG_WARN("could not open font " + fontFile + ": " + SDL_GetError());
    }
  }
  // Failures are remembered too, so a missing font costs one lookup.
  fonts_[key] = font;
  return font;
}

}  // namespace tl
