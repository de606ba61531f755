/*
 * Encodes a cairo ARGB32 surface as an RGBA PNG held in a string. Each row is turned into straight
 * RGBA, run through three PNG filters and stored with the one that looks cheapest to compress; the
 * filtered rows are then deflated as one block and wrapped in chunks. Unsupported formats and
 * failed compression end in a runtime_error.
 */
#include "tools/artgen/PngWriter.h"

#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace artgen {
namespace {

constexpr int kChannels = 4;
constexpr int kLevel = 12;  // libdeflate's strongest

void putBigEndian(std::string& out, uint32_t v) {
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                         static_cast<char>(v)};
  out.append(bytes, 4);
}

void putChunk(std::string& out, const char* type, const void* data, size_t length) {
  putBigEndian(out, static_cast<uint32_t>(length));
  const size_t start = out.size();
  out.append(type, 4);
  out.append(static_cast<const char*>(data), length);
  // The checksum covers the type and the data but not the length, so it starts at `start`.
  putBigEndian(out, libdeflate_crc32(0, out.data() + start, length + 4));
}

// One row of the surface as RGBA: cairo keeps colours premultiplied by alpha, a PNG keeps them straight.
void unpremultiplyRow(const uint32_t* argb, int width, uint8_t* rgba) {
  for (int x = 0; x < width; ++x, rgba += kChannels) {
    const uint32_t p = argb[x];
    const uint32_t a = p >> 24;
    // Avoids a division by zero, and gives all fully transparent pixels the same four zero bytes.
    if (a == 0) {
      std::memset(rgba, 0, kChannels);
      continue;
    }
    const uint32_t rgb[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
    // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
    for (int k = 0; k < 3; ++k) rgba[k] = static_cast<uint8_t>((rgb[k] * 255 + a / 2) / a);
    rgba[3] = static_cast<uint8_t>(a);
  }
}

long long signedSum(const uint8_t* bytes, size_t n) {
  long long sum = 0;
  // Bytes count as signed differences, so 255 is -1 and adds just 1. Small sums suggest a row that
  // compresses well.
  for (size_t i = 0; i < n; ++i) sum += std::abs(static_cast<int8_t>(bytes[i]));
  return sum;
}

}  // namespace

std::string encodeRgbaPng(cairo_surface_t* surface) {
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    throw std::runtime_error("the PNG writer takes ARGB32 images only");
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  const size_t rowBytes = static_cast<size_t>(width) * kChannels;

  std::vector<uint8_t> filtered(static_cast<size_t>(height) * (rowBytes + 1));
  std::vector<uint8_t> prev(rowBytes, 0), row(rowBytes);
  std::array<std::vector<uint8_t>, 3> tried;
  for (auto& t : tried) t.resize(rowBytes);
  for (int y = 0; y < height; ++y) {
    unpremultiplyRow(reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * stride), width, row.data());
    for (size_t i = 0; i < rowBytes; ++i) {
      // The index in `tried` is also the PNG filter type: 0 none, 1 difference to the left pixel,
      // 2 difference to the row above. Left of the first pixel and above the first row count as
      // zero.
      tried[0][i] = row[i];
      tried[1][i] = static_cast<uint8_t>(row[i] - (i >= kChannels ? row[i - kChannels] : 0));
      tried[2][i] = static_cast<uint8_t>(row[i] - prev[i]);
    }
    int best = 0;
    long long bestSum = signedSum(tried[0].data(), rowBytes);
    for (int f = 1; f < 3; ++f) {
      const long long sum = signedSum(tried[f].data(), rowBytes);
      // A tie keeps the lower filter number.
      if (sum < bestSum) best = f, bestSum = sum;
    }
    uint8_t* out = &filtered[static_cast<size_t>(y) * (rowBytes + 1)];
    out[0] = static_cast<uint8_t>(best);
    std::memcpy(out + 1, tried[best].data(), rowBytes);
    // The next row is compared with this one's unfiltered bytes; `row` gets the old buffer and is
    // overwritten.
    prev.swap(row);
  }

  std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> deflater(libdeflate_alloc_compressor(kLevel),
                                                                                    libdeflate_free_compressor);
  if (!deflater) throw std::runtime_error("out of memory for the PNG writer");
  std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(deflater.get(), filtered.size()));
  const size_t packedSize =
      libdeflate_zlib_compress(deflater.get(), filtered.data(), filtered.size(), packed.data(), packed.size());
  if (packedSize == 0) throw std::runtime_error("the PNG writer could not deflate the image");

  std::string png("\x89PNG\r\n\x1A\n", 8);
  // The last three bytes stay zero, which in PNG means deflate, the standard filter set and no
  // interlacing.
  uint8_t header[13] = {};
  for (int k = 0; k < 4; ++k) {
    header[k] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * k));
    header[4 + k] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * k));
  }
  header[8] = 8;  // bits a channel
  header[9] = 6;  // RGBA
  putChunk(png, "IHDR", header, sizeof header);
  putChunk(png, "IDAT", packed.data(), packedSize);
  putChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace artgen
