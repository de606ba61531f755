#include "engine/platform/sdl/ImageLibrary.h"

#include <mutex>
#include <string>

#include "engine/platform/RuntimeLibrary.h"

namespace tl {
namespace {

constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

struct Loaded {
  ImageLibrary library{};
  bool ok = false;
  std::string error;
};

Loaded loadOnce() {
  Loaded result;
  void* handle = runtime_library::open(kSoname, result.error);
  if (!handle) return result;
  runtime_library::resolve(handle, kSoname, "IMG_Load", result.library.Load, result.error);
  runtime_library::resolve(handle, kSoname, "IMG_SavePNG", result.library.SavePNG, result.error);
  result.ok = result.error.empty();
  return result;
}

}  // namespace

const ImageLibrary* ImageLibrary::load() {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = loadOnce(); });
  if (!loaded.ok) {
    SDL_SetError("SDL_image could not be loaded (%s)", loaded.error.c_str());
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace tl
