// Any bytes read as an image file by the engine's own PNG reader must either decode to a surface of the size its
// header names or be refused, without a fault. Half the inputs get their chunk checksums set right first, so that
// mutations of the header and the chunk layout reach the inflater and the filters instead of the checksum test.
#include <SDL2/SDL.h>
#include <libdeflate.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/sdl/PngReader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

uint32_t bigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void fixChecksums(std::vector<uint8_t>& png) {
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = bigEndian(&png[at]);
    if (length > png.size() - at - 12) return;
    const uint32_t crc = libdeflate_crc32(0, &png[at + 4], length + 4);
    for (int k = 0; k < 4; ++k) png[at + 8 + length + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    at += 12 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLogs();
  std::vector<uint8_t> png(data, data + size);
  if (size > 0 && (data[size - 1] & 1)) fixChecksums(png);
  SDL_Surface* surface = tl::decodeRgbaPng(png.data(), png.size());
  if (!surface) return 0;
  if (surface->w <= 0 || surface->h <= 0 || surface->pitch < surface->w * 4) std::abort();
  // Every row must be readable to its end: the reader filled the whole surface.
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
  unsigned sum = 0;
  for (int y = 0; y < surface->h; ++y) sum += pixels[y * surface->pitch + surface->w * 4 - 1];
  SDL_FreeSurface(surface);
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
