/*
 * Opens SDL_ttf once, fills a table with its functions and hands out pointers to that one table.
 */
#include "engine/platform/sdl/TtfLibrary.h"

#include <atomic>
#include <mutex>
#include <string>

#include "engine/platform/RuntimeLibrary.h"

namespace tl {
namespace {

constexpr const char* kSoname = "libSDL2_ttf-2.0.so.0";

using Loaded = runtime_library::Opened<TtfLibrary>;

std::atomic<const TtfLibrary*> gOpened{nullptr};

Loaded loadOnce() {
  return runtime_library::openTable<TtfLibrary>(kSoname, [](auto& resolve, TtfLibrary& t) {
    resolve("TTF_Init", t.Init);
    resolve("TTF_WasInit", t.WasInit);
    resolve("TTF_OpenFont", t.OpenFont);
    resolve("TTF_CloseFont", t.CloseFont);
    resolve("TTF_SetFontHinting", t.SetFontHinting);
    resolve("TTF_SizeUTF8", t.SizeUTF8);
    resolve("TTF_FontLineSkip", t.FontLineSkip);
    resolve("TTF_RenderUTF8_Blended", t.RenderUTF8_Blended);
  });
}

}  // namespace

const TtfLibrary* TtfLibrary::load() {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] {
    loaded = loadOnce();
    // Published only when the whole table is filled, so loaded() never shows a partial one.
    if (loaded.ok) gOpened = &loaded.library;
  });
  // A failure is remembered, not retried; the error is set again on each call because SDL keeps it
  // per thread and other calls may overwrite it.
  if (!loaded.ok) {
    SDL_SetError("SDL_ttf could not be loaded (%s)", loaded.error.c_str());
    return nullptr;
  }
  return &loaded.library;
}

const TtfLibrary* TtfLibrary::loaded() { return gOpened.load(); }

}  // namespace tl
