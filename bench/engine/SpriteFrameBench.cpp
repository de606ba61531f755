// Frame time of a busy screen: 500 rotated, tinted 128-point sprites at the full design size (960 x 1706 pixels),
// drawn offscreen through the OpenGL renderer. Each frame reads one pixel back so that the rasteriser has really
// finished before the clock stops.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/Texture2D.h"

namespace {

// A fixed pseudo-random sequence, so every run draws the same screen.
std::uint32_t nextRandom(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  // The low bits of a generator modulo 2^32 repeat quickly (the lowest one just alternates), so
  // they are dropped; results lie in 0 to 2^24 - 1, enough for the remainders taken below.
  return state >> 8;
}

tl::Texture2D* makeDiscTexture(int size) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, which keeps the disc symmetric: at size 128, r is 64 and
      // dx runs from -63.5 to 63.5. A corner gives 8064.5 against r * r = 4096, so it stays
      // transparent.
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      const bool inside = dx * dx + dy * dy <= r * r;
      pixels[y * size + x] = SDL_MapRGBA(surface->format, 255, 255, 255, inside ? 255 : 0);
    }
  }
  tl::Texture2D* texture = tl::Texture2D::createWithSurface(surface);
  SDL_FreeSurface(surface);
  return texture;
}

void BM_FrameWith500RotatedTintedSprites(benchmark::State& state) {
  tl::SdlBackend backend;
  tl::BackendOptions options;
  options.headless = true;
  options.width = 960;
  options.height = 1706;
  options.resizable = false;
  if (!backend.open(options)) {
    state.SkipWithError("no offscreen surface");
    // SkipWithError only marks the run as failed; the return is what keeps the code below from
    // using a backend that did not open.
    return;
  }
  tl::Director& director = tl::Director::getInstance();
  director.setDesignResolutionSize(960, 1706, tl::ResolutionPolicy::FIXED_HEIGHT);
  tl::Texture2D* texture = makeDiscTexture(128);
  tl::Scene* scene = tl::Scene::create();
  std::uint32_t seed = 12345;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    tl::Sprite* sprite = tl::Sprite::createWithTexture(texture);
    sprite->setPosition(static_cast<float>(nextRandom(seed) % 960), static_cast<float>(nextRandom(seed) % 1706));
    sprite->setRotation(static_cast<float>(nextRandom(seed) % 360));
    sprite->setColor(tl::Color3B(static_cast<std::uint8_t>(nextRandom(seed)),
                                 static_cast<std::uint8_t>(nextRandom(seed)),
                                 static_cast<std::uint8_t>(nextRandom(seed))));
    scene->addChild(sprite);
  }
  director.runWithScene(scene);
  SDL_Renderer* renderer = backend.getRenderer()->getSDLRenderer();
  std::uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  for (auto _ : state) {
    // The step is fixed, so the scene advances equally per frame however long drawing takes.
    backend.runFrame(1.0f / 60.0f);
    // The last argument is the pitch in bytes: one RGBA32 pixel, exactly what `pixel` holds.
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
  }
  // Counter and label are read before close(), while the renderer is still open.
  state.counters["draw_calls"] = backend.getRenderer()->getDrawCallCount();
  state.SetLabel(backend.getRendererName());
  backend.close();
}

}  // namespace

// Arg(0) times the empty scene with its pixel read; subtracting it from Arg(500) leaves the
// sprites' cost. Wall time is used because CPU time of this thread would miss drawing done on
// other threads or the GPU.
BENCHMARK(BM_FrameWith500RotatedTintedSprites)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
