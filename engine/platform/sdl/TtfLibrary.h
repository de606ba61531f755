#pragma once
// SDL_ttf, opened at run time instead of linked: with FreeType, HarfBuzz and GLib behind it, it added a dozen
// libraries to the ones the dynamic loader maps before `main` and searches again for every symbol of the OpenGL
// driver the window loads. Opened once the window is up, at the first label, it costs the same once and
// slows nothing else.
#include <SDL2/SDL_ttf.h>

namespace tl {

struct TtfLibrary {
  decltype(&TTF_Init) Init;
  decltype(&TTF_WasInit) WasInit;
  decltype(&TTF_OpenFont) OpenFont;
  decltype(&TTF_CloseFont) CloseFont;
  decltype(&TTF_SetFontHinting) SetFontHinting;
  decltype(&TTF_SizeUTF8) SizeUTF8;
  decltype(&TTF_FontLineSkip) FontLineSkip;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;

  // The system's SDL_ttf 2 by its fixed soname, opened at the first call and kept open; null with SDL's error set
  // when it or one of its functions is missing. Thread-safe.
  static const TtfLibrary* load();
  // The library when a call to load() has opened it, else null (without trying).
  static const TtfLibrary* loaded();
};

}  // namespace tl
