// The art tool's PNG writer and the engine's PNG reader: the writer keeps exactly the pixels cairo's own writer
// would, the reader gives exactly what SDL_image gives, for every shipped image and every filter, and it refuses
// damaged files and kinds it does not read instead of guessing.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/PngReader.h"
#include "tools/artgen/PngWriter.h"

namespace {

namespace fs = std::filesystem;

// Gives surfaces back through SDL_FreeSurface, which a plain delete would not do. unique_ptr skips
// the call for null, so a failed load can be held like a good one.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

fs::path scratch(const std::string& name) { return fs::temp_directory_path() / ("tl-png-" + name); }

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before a reader opens the path. Binary mode keeps the line-break bytes in the PNG signature
// unchanged.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A null surface gives an empty list, so two failed loads would compare equal; a test has to check
// first that one side holds pixels. RGBA32 means the byte order R, G, B, A on any machine.
std::vector<uint8_t> rgbaOf(SDL_Surface* surface) {
  std::vector<uint8_t> out;
  if (!surface) return out;
  Surface rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // Rows are copied one at a time because the pitch may be larger than w * 4, and padding bytes
  // would upset the comparison.
  for (int y = 0; y < rgba->h; ++y)
    out.insert(out.end(), pixels + y * rgba->pitch, pixels + y * rgba->pitch + rgba->w * 4);
  return out;
}

std::vector<uint8_t> sdlImagePixels(const fs::path& path) {
  Surface s(IMG_Load(path.string().c_str()));
  return rgbaOf(s.get());
}

// Translucent and opaque shapes over a transparent background: straight colours must come back from
// premultiplied ones exactly as cairo's writer rounds them.
cairo_surface_t* drawTestPicture() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 97, 61);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 97, 61);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 0.9, 0.2, 0.1, 0.0);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 0.1, 0.6, 0.95, 1.0);
  cairo_set_source(cr, ramp);
  // 6.3 is slightly more than two pi, so the arc closes into a full circle.
  cairo_arc(cr, 48, 30, 26, 0, 6.3);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.3, 0.8, 0.4, 0.35);
  cairo_rectangle(cr, 5, 5, 40, 20);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

// The filter byte of every row of a PNG this test wrote (one IDAT chunk, as the writer makes).
std::vector<int> rowFilters(const std::string& png, int width, int height) {
  // IHDR takes 4 length, 4 type, 13 data and 4 checksum bytes, so the IDAT length starts at byte
  // 33 and its data at byte 41.
  const size_t at = 8 + 25;  // signature, IHDR chunk
  uint32_t length = 0;
  // Chunk lengths are big-endian: bytes 0, 0, 1, 2 give 258. The cast stops a signed char from
  // spreading its sign bit over the higher bytes.
  for (int k = 0; k < 4; ++k) length = length << 8 | static_cast<uint8_t>(png[at + k]);
  // The filter byte stands in front of the row's pixels, so a 97-pixel row takes 389 bytes.
  const size_t rowBytes = static_cast<size_t>(width) * 4 + 1;
  std::vector<uint8_t> rows(rowBytes * height);
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  libdeflate_zlib_decompress(d, png.data() + at + 8, length, rows.data(), rows.size(), nullptr);
  libdeflate_free_decompressor(d);
  std::vector<int> filters;
  for (int y = 0; y < height; ++y) filters.push_back(rows[y * rowBytes]);
  return filters;
}

TEST(PngRoundTrip, TheWriterKeepsCairosPixelsAndTheReaderReadsThemBack) {
  cairo_surface_t* picture = drawTestPicture();
  const fs::path ours = scratch("ours.png"), cairos = scratch("cairo.png");
  const std::string bytes = artgen::encodeRgbaPng(picture);
  writeFile(ours, bytes);
  ASSERT_EQ(cairo_surface_write_to_png(picture, cairos.string().c_str()), CAIRO_STATUS_SUCCESS);
  const std::vector<uint8_t> expected = sdlImagePixels(cairos);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(sdlImagePixels(ours), expected) << "the writer changed pixels";
  Surface read(tl::readRgbaPng(ours.string()));
  ASSERT_NE(read, nullptr) << "the reader refused what the writer wrote";
  EXPECT_EQ(rgbaOf(read.get()), expected);
  for (int f : rowFilters(bytes, 97, 61)) EXPECT_LE(f, 2) << "only None, Sub and Up are written";
  cairo_surface_destroy(picture);
  fs::remove(ours);
  fs::remove(cairos);
}

// An image the reader refuses is passed over without a failure unless its name starts with
// "sheet_"; one it accepts must match SDL_image byte for byte.
TEST(PngRoundTrip, EveryShippedImageReadsAsSdlImageReadsIt) {
  const char* dir = std::getenv("TL_ASSET_DIR");
  const fs::path assets = dir ? dir : TL_DEFAULT_ASSET_DIR;
  int sheets = 0;
  for (const auto& entry : fs::directory_iterator(assets)) {
    if (entry.path().extension() != ".png") continue;
    const std::string name = entry.path().filename().string();
    Surface read(tl::readRgbaPng(entry.path().string()));
    if (name.rfind("sheet_", 0) == 0) {
      ++sheets;
      ASSERT_NE(read, nullptr) << name << " is not of the kind the start-up reads fast";
    }
    if (read) {
      EXPECT_EQ(rgbaOf(read.get()), sdlImagePixels(entry.path())) << name;
    }
  }
  // Catches a folder with missing sheets, which the loop alone would let through.
  EXPECT_EQ(sheets, 6);
}

// A 3 x 3 RGBA image whose rows use the given filters, written by hand.
std::string handMadePng(const std::vector<int>& filters, int colourType = 6, int channels = 4) {
  // The number of filters sets the height, which must fit the single byte written into IHDR below.
  const int w = 3, h = static_cast<int>(filters.size());
  // Values wrap at 256: x = 2, y = 2, k = 3 sums to 499 and is stored as 243.
  auto pixel = [&](int x, int y, int k) { return static_cast<uint8_t>(37 * x + 91 * y + 53 * k + x * y * k * 7); };
  auto at = [&](int x, int y, int k) { return x < 0 || y < 0 ? 0 : int{pixel(x, y, k)}; };
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(static_cast<uint8_t>(filters[y]));
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < channels; ++k) {
        const int a = at(x - 1, y, k), b = at(x, y - 1, k), c = at(x - 1, y - 1, k);
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        // On a tie the order is left, above, upper left. For x = 1, y = 1, k = 0 the neighbours
        // are 91, 37 and 0, so p is 128 and the distances are 37, 91 and 128; left wins, and 128 -
        // 91 = 37 is stored.
        const int paeth = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
        const int predictions[5] = {0, a, b, (a + b) / 2, paeth};
        // The modulo keeps the lookup in range for the unknown filter 5, which predicts 0 like
        // filter 0 while its row still carries the byte 5.
        raw.push_back(static_cast<uint8_t>(pixel(x, y, k) - predictions[filters[y] % 5]));
      }
  }
  libdeflate_compressor* z = libdeflate_alloc_compressor(6);
  std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(z, raw.size()));
  packed.resize(libdeflate_zlib_compress(z, raw.data(), raw.size(), packed.data(), packed.size()));
  libdeflate_free_compressor(z);
  std::string png("\x89PNG\r\n\x1A\n", 8);
  // The length counts the body alone, while the checksum covers type and body; both are written
  // big-endian.
  auto chunk = [&](const char* type, const std::string& body) {
    const uint32_t n = static_cast<uint32_t>(body.size());
    for (int s = 24; s >= 0; s -= 8) png += static_cast<char>(n >> s);
    const std::string typed = std::string(type, 4) + body;
    png += typed;
    const uint32_t crc = libdeflate_crc32(0, typed.data(), typed.size());
    for (int s = 24; s >= 0; s -= 8) png += static_cast<char>(crc >> s);
  };
  // The explicit 7 is needed because the literal begins with a zero byte and would otherwise make
  // an empty string. It holds the width 3 and the upper three bytes of the height; the three
  // closing zeros are compression, filter method and no interlacing.
  chunk("IHDR", std::string("\0\0\0\3\0\0\0", 7) + static_cast<char>(h) + '\x08' + static_cast<char>(colourType) +
                    std::string(3, '\0'));
  chunk("IDAT", std::string(packed.begin(), packed.end()));
  chunk("IEND", "");
  return png;
}

TEST(PngRoundTrip, TheReaderTakesEveryFilterAndRefusesWhatItCannotRead) {
  const fs::path file = scratch("hand.png");
  // Filters 1 to 4 run up and then down again, so they are decoded after different predecessors,
  // with Paeth also following itself.
  const std::string good = handMadePng({0, 1, 2, 3, 4, 4, 3, 2, 1});
  writeFile(file, good);
  Surface read(tl::readRgbaPng(file.string()));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(rgbaOf(read.get()), sdlImagePixels(file));

  std::string flipped = good;
  // IEND fills the last 12 bytes and the IDAT checksum the 4 before them, so this hits the first
  // byte of the checksum that ends the zlib stream.
  flipped[flipped.size() - 20] ^= 0x10;  // inside the image data: its checksum no longer matches
  // clang-format off
  const struct {
    const char* what;
    std::string bytes;
    // True demands that loadImageFile still delivers the picture; false demands nothing of it.
    bool sdlImageReads;
  } refused[] = {
      {"cut short", good.substr(0, good.size() / 2), false},
      {"a damaged chunk", flipped, false},
      {"an unknown filter", handMadePng({0, 5, 0}), false},
      {"RGB without alpha", handMadePng({0, 1, 2}, 2, 3), true},
      {"not a PNG at all", "GIF89a and more", false},
  };
  // clang-format on
  for (const auto& c : refused) {
    writeFile(file, c.bytes);
    EXPECT_EQ(Surface(tl::readRgbaPng(file.string())), nullptr) << c.what;
    Surface fallback(tl::loadImageFile(file.string()));
    if (c.sdlImageReads) {
      EXPECT_NE(fallback, nullptr) << c.what << ": SDL_image reads it";
    }
  }
  EXPECT_EQ(Surface(tl::readRgbaPng(scratch("no-such-file.png").string())), nullptr);
  fs::remove(file);
}

}  // namespace
