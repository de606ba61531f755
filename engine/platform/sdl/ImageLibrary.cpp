/*
 * Fills a table of SDL_image functions on first use and hands the same table to later callers.
 */
#include "engine/platform/sdl/ImageLibrary.h"

#include <mutex>
#include <string>

#include "engine/platform/RuntimeLibrary.h"

namespace tl {
namespace {

constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

using Loaded = runtime_library::Opened<ImageLibrary>;

Loaded loadOnce() {
  return runtime_library::openTable<ImageLibrary>(kSoname, [](auto& resolve, ImageLibrary& image) {
    resolve("IMG_Load", image.Load);
    resolve("IMG_SavePNG", image.SavePNG);
  });
}

}  // namespace

const ImageLibrary* ImageLibrary::load() {
  static std::once_flag once;
  static Loaded loaded;
  // Callers that arrive together wait for the one attempt. A failure is kept as well, so later
  // calls report it without trying again.
  std::call_once(once, [] { loaded = loadOnce(); });
  if (!loaded.ok) {
    SDL_SetError("SDL_image could not be loaded (%s)", loaded.error.c_str());
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace tl
