#include "engine/platform/sdl/PngReader.h"

#include <SDL2/SDL.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/sdl/ImageLibrary.h"

namespace tl {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kChannels = 4;
constexpr uint32_t kMaxSide = 16384;  // as large as any texture a renderer takes
constexpr size_t kMaxDeflateRatio = 1032;

uint32_t bigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file.get());
  if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  out.resize(static_cast<size_t>(size));
  return std::fread(out.data(), 1, out.size(), file.get()) == out.size();
}

struct Header {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The header and the image data of a PNG of the kind this reader takes; false for anything else.
bool parseChunks(const uint8_t* file, size_t size, Header& header, std::vector<uint8_t>& data) {
  if (size < sizeof kSignature || std::memcmp(file, kSignature, sizeof kSignature) != 0) return false;
  size_t at = sizeof kSignature;
  bool sawHeader = false;
  while (at + 12 <= size) {
    const uint32_t length = bigEndian(&file[at]);
    if (length > size - at - 12) return false;
    const uint8_t* type = &file[at + 4];
    const uint8_t* body = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != bigEndian(body + length)) return false;
    at += 12 + length;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      // 8 bits, colour type 6 (RGBA), deflate, the standard filters, no interlacing.
      if (sawHeader || length != 13 || body[8] != 8 || body[9] != 6 || body[10] != 0 || body[11] != 0 || body[12] != 0)
        return false;
      header.width = bigEndian(body);
      header.height = bigEndian(body + 4);
      if (header.width == 0 || header.height == 0 || header.width > kMaxSide || header.height > kMaxSide) return false;
      sawHeader = true;
    } else if (!sawHeader) {
      return false;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      data.insert(data.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      return !data.empty();
    } else if (std::memcmp(type, "PLTE", 4) == 0 || std::memcmp(type, "tRNS", 4) == 0 || !(type[0] & 0x20)) {
      // A palette or a chunk that changes the pixels; ancillary chunks (lower-case first letter) only describe.
      return false;
    }
  }
  return false;
}

uint32_t load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint64_t load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
// Adds a word's bytes each on its own, without carries from one byte into the next.
template <class Word>
Word addBytes(Word a, Word b) {
  constexpr Word low7 = static_cast<Word>(0x7F7F7F7F7F7F7F7Full), high = static_cast<Word>(0x8080808080808080ull);
  return ((a & low7) + (b & low7)) ^ ((a ^ b) & high);
}

// The Paeth predictor without branches: the pixels' bytes are too random for a branch to guess.
inline int paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  const int ab = pb < pa ? b : a;
  const int pab = pb < pa ? pb : pa;
  return pc < pab ? c : ab;
}

// Undoes one row's filter: `raw` as inflated, `prev` the row above as unfiltered (zeros above the first). Sub
// and Up, the filters the art is written with, add whole words; Average and Paeth go byte by byte.
bool unfilterRow(uint8_t filter, const uint8_t* raw, const uint8_t* prev, uint8_t* out, size_t bytes) {
  constexpr size_t bpp = kChannels;
  switch (filter) {
    case 0:
      std::memmove(out, raw, bytes);  // in place: the row moves up by its filter bytes
      return true;
    case 1: {
      uint32_t left = 0;
      for (size_t i = 0; i < bytes; i += bpp) {
        left = addBytes(load32(raw + i), left);
        std::memcpy(out + i, &left, 4);
      }
      return true;
    }
    case 2: {
      size_t i = 0;
      for (; i + 8 <= bytes; i += 8) {
        const uint64_t sum = addBytes(load64(raw + i), load64(prev + i));
        std::memcpy(out + i, &sum, 8);
      }
      for (; i < bytes; ++i) out[i] = static_cast<uint8_t>(raw[i] + prev[i]);
      return true;
    }
    case 3:
      for (size_t i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>(raw[i] + (prev[i] >> 1));
      for (size_t i = bpp; i < bytes; i += bpp)
        for (size_t k = 0; k < bpp; ++k)
          out[i + k] = static_cast<uint8_t>(raw[i + k] + ((out[i + k - bpp] + prev[i + k]) >> 1));
      return true;
    case 4: {
      for (size_t i = 0; i < bpp; ++i) out[i] = static_cast<uint8_t>(raw[i] + prev[i]);
      int left[bpp], upLeft[bpp];
      for (size_t k = 0; k < bpp; ++k) left[k] = out[k], upLeft[k] = prev[k];
      for (size_t i = bpp; i < bytes; i += bpp)
        for (size_t k = 0; k < bpp; ++k) {
          const int up = prev[i + k];
          left[k] = static_cast<uint8_t>(raw[i + k] + paeth(left[k], up, upLeft[k]));
          upLeft[k] = up;
          out[i + k] = static_cast<uint8_t>(left[k]);
        }
      return true;
    }
    default: return false;
  }
}

}  // namespace

SDL_Surface* readRgbaPng(const std::string& path) {
  std::vector<uint8_t> file;
  return readWhole(path, file) ? decodeRgbaPng(file.data(), file.size()) : nullptr;
}

SDL_Surface* decodeRgbaPng(const uint8_t* bytes, size_t size) {
  std::vector<uint8_t> data;
  Header header;
  if (!parseChunks(bytes, size, header, data)) return nullptr;
  // The rows are inflated into the surface's own memory, one filter byte ahead of each, and unfiltered in place
  // from the top: a row's pixels land at or before its filtered bytes, and after the row above, so nothing is
  // overwritten before it is read and no second image-sized buffer is touched.
  const size_t rowBytes = size_t{header.width} * kChannels;
  const size_t inflatedSize = size_t{header.height} * (rowBytes + 1);
  // Deflate packs at most 1032 bytes into one: a header that promises more than its data can hold is refused
  // before the memory is taken.
  if (inflatedSize / kMaxDeflateRatio > data.size()) return nullptr;
  auto* buffer = static_cast<uint8_t*>(SDL_malloc(inflatedSize));
  std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(libdeflate_alloc_decompressor(),
                                                                                        libdeflate_free_decompressor);
  size_t inflated = 0;
  bool ok = buffer && inflater &&
            libdeflate_zlib_decompress(inflater.get(), data.data(), data.size(), buffer, inflatedSize, &inflated) ==
                LIBDEFLATE_SUCCESS &&
            inflated == inflatedSize;
  const std::vector<uint8_t> zeros(ok ? rowBytes : 0, 0);
  const uint8_t* prev = zeros.data();
  for (uint32_t y = 0; ok && y < header.height; ++y) {
    const uint8_t* raw = buffer + size_t{y} * (rowBytes + 1);
    uint8_t* out = buffer + size_t{y} * rowBytes;
    ok = unfilterRow(raw[0], raw + 1, prev, out, rowBytes);
    prev = out;
  }
  SDL_Surface* surface =
      ok ? SDL_CreateRGBSurfaceWithFormatFrom(buffer, static_cast<int>(header.width), static_cast<int>(header.height),
                                              32, static_cast<int>(rowBytes), SDL_PIXELFORMAT_RGBA32)
         : nullptr;
  if (!surface) {
    SDL_free(buffer);
    return nullptr;
  }
  surface->flags &= ~SDL_PREALLOC;  // the surface owns the memory now: SDL_FreeSurface frees it
  return surface;
}

SDL_Surface* loadImageFile(const std::string& path) {
  if (SDL_Surface* surface = readRgbaPng(path)) return surface;
  const ImageLibrary* image = ImageLibrary::load();
  return image ? image->Load(path.c_str()) : nullptr;
}

}  // namespace tl
