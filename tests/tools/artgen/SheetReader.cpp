/*
 * Loads the sprite sheets for the tests by pulling frame rectangles out of each plist with regular
 * expressions and decoding the matching PNG through cairo into straight ARGB pixels. allSheets
 * does this once, on first use, and keeps the result for the whole run; frameImage looks names up
 * in that shared list and cuts the frame out with crop. Failures come back as empty optionals, and
 * allSheets drops such sheets, so callers have to compare its size with sheetNames.
 */
#include "tests/tools/artgen/SheetReader.h"

#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace artgen_test {

// An empty TL_ASSET_DIR counts as unset.
std::string assetDir() {
  if (const char* env = std::getenv("TL_ASSET_DIR"); env && *env) return env;
  return TL_DEFAULT_ASSET_DIR;
}

// The order matters to frameImage, which returns the first match.
const std::vector<std::string>& sheetNames() {
  static const std::vector<std::string> names = {
      "sheet_map-0001-default",        "sheet_map_i-0001-default", "sheet_map_i-0002-default", "sheet_b_0", "sheet_b_1",
      "sheet_crosspromo-0001-default",
  };
  return names;
}

std::optional<Image> readPng(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports a failed load through the status of a surface object, which still has to be
  // destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return std::nullopt;
  }
  Image img;
  img.width = cairo_image_surface_get_width(s);
  img.height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  img.argb.resize(static_cast<size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < img.width; ++x) {
      // Cairo hands images back premultiplied; undo it so colours compare as stored.
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      uint32_t out = a << 24;
      for (int ch = 0; ch < 3; ++ch) {
        uint32_t v = (p >> (8 * ch)) & 0xff;
        // Adding a / 2 rounds to nearest: v = 64 at a = 128 gives 16384 / 128 = 128. Alpha 0 is
        // skipped to avoid dividing by zero.
        if (a > 0) v = (v * 255 + a / 2) / a;
        out |= (v > 255 ? 255 : v) << (8 * ch);
      }
      img.argb[static_cast<size_t>(y) * img.width + x] = out;
    }
  }
  cairo_surface_destroy(s);
  return img;
}

std::optional<SheetFile> readSheet(const std::string& name) {
  std::ifstream in(assetDir() + "/" + name + ".plist");
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  SheetFile sheet;
  sheet.name = name;
  // Matches only entries whose dict begins with the frame key and whose numbers have no spaces
  // around the commas.
  static const std::regex frameRe(
      R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(-?\d+),(-?\d+)\},\{(-?\d+),(-?\d+)\}\}</string>)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), frameRe); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    sheet.frames[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
  }
  static const std::regex sizeRe(R"(<key>size</key>\s*<string>\{(\d+),(\d+)\}</string>)");
  static const std::regex texRe(R"(<key>textureFileName</key>\s*<string>([^<]+)</string>)");
  std::smatch m;
  // Without a match the size stays 0 by 0, which the layout test then reports as a mismatch.
  if (std::regex_search(text, m, sizeRe)) {
    sheet.width = std::stoi(m[1]);
    sheet.height = std::stoi(m[2]);
  }
  if (std::regex_search(text, m, texRe)) sheet.texture = m[1];
  auto img = readPng(assetDir() + "/" + name + ".png");
  if (!img) return std::nullopt;
  sheet.image = std::move(*img);
  return sheet;
}

const std::vector<SheetFile>& allSheets() {
  static const std::vector<SheetFile> sheets = [] {
    std::vector<SheetFile> out;
    for (const auto& n : sheetNames()) {
      if (auto s = readSheet(n)) out.push_back(std::move(*s));
    }
    return out;
  }();
  return sheets;
}

std::optional<Image> frameImage(const std::string& name) {
  for (const auto& s : allSheets()) {
    auto it = s.frames.find(name);
    if (it != s.frames.end()) return crop(s.image, it->second);
  }
  return std::nullopt;
}

// The rectangle must lie inside the image, because at() does no range check.
Image crop(const Image& image, const Rect& r) {
  Image out;
  out.width = r.w;
  out.height = r.h;
  out.argb.resize(static_cast<size_t>(r.w) * r.h);
  for (int y = 0; y < r.h; ++y) {
    for (int x = 0; x < r.w; ++x) out.argb[static_cast<size_t>(y) * r.w + x] = image.at(r.x + x, r.y + y);
  }
  return out;
}

Image rotateClockwise(const Image& image, int quarterTurns) {
  Image cur = image;
  // Brings any count into 0 to 3, negative ones too: -1 becomes 3 and 4 becomes 0.
  for (int t = 0; t < ((quarterTurns % 4) + 4) % 4; ++t) {
    Image next;
    next.width = cur.height;
    next.height = cur.width;
    next.argb.resize(cur.argb.size());
    // With y pointing down, a clockwise turn carries (x, y) to (h - 1 - y, x): the right side goes to the bottom.
    for (int y = 0; y < cur.height; ++y) {
      for (int x = 0; x < cur.width; ++x) {
        next.argb[static_cast<size_t>(x) * next.width + (cur.height - 1 - y)] = cur.at(x, y);
      }
    }
    cur = std::move(next);
  }
  return cur;
}

}  // namespace artgen_test
