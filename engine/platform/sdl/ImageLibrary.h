#pragma once
// SDL_image, opened at run time instead of linked: the start-up's art is read by the engine's own PNG reader, so
// SDL_image (with the TIFF, WebP, JPEG and other codecs it pulls in) is only needed for screenshots and for images
// of another kind, and need not be mapped before `main` on every launch.
#include <SDL2/SDL_image.h>

namespace tl {

struct ImageLibrary {
  decltype(&IMG_Load) Load;
  decltype(&IMG_SavePNG) SavePNG;

  // The system's SDL_image 2 by its fixed soname, opened at the first call and kept open; null with SDL's error
  // set when it or one of its functions is missing. Thread-safe.
  static const ImageLibrary* load();
};

}  // namespace tl
