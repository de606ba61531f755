// Decoding the largest sprite sheet the start-up loads, with SDL_image and with the engine's own reader of the
// art's kind of PNG (the texture cache's workers use the latter). `of_sdl_image` is the reader's time over
// SDL_image's.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/platform/sdl/PngReader.h"

namespace {

const std::string kSheet = std::string(TL_BENCH_ASSET_DIR) + "/sheet_map_i-0002-default.png";

double secondsPerDecode(bool own, int repeats) {
  const auto started = std::chrono::steady_clock::now();
  for (int k = 0; k < repeats; ++k) SDL_FreeSurface(own ? tl::readRgbaPng(kSheet) : IMG_Load(kSheet.c_str()));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / repeats;
}

void BM_DecodeLargestSheet(benchmark::State& state) {
  const bool own = state.range(0) == 1;
  for (auto _ : state) {
    SDL_Surface* surface = own ? tl::readRgbaPng(kSheet) : IMG_Load(kSheet.c_str());
    if (!surface) state.SkipWithError("cannot decode the sheet");
    SDL_FreeSurface(surface);
  }
  state.SetLabel(own ? "own reader" : "SDL_image");
  if (own) state.counters["of_sdl_image"] = secondsPerDecode(true, 5) / secondsPerDecode(false, 5);
}
BENCHMARK(BM_DecodeLargestSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
