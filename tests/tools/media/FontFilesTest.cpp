// The bitmap fonts must be readable BMFont text files whose page matches them, with white digits that sit on
// the baseline and are not clipped; the TrueType fonts must open under the names the game asks for.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/media/AssetDir.h"

namespace media_test {
namespace {

// One line of a BMFont text file: its tag ("char", "common", ...) and its key=value pairs.
struct FntLine {
  std::string tag;
  std::map<std::string, std::string> values;
  // A missing key reads as -1, so range checks such as x >= 0 fail for it without a separate
  // presence test. A value that does not start with a number makes std::stoi throw.
  int number(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? -1 : std::stoi(it->second);
  }
};

// A file that cannot be opened gives an empty list, which the fixture's SetUp reports as a
// failure.
std::vector<FntLine> readFnt(const std::filesystem::path& path) {
  std::vector<FntLine> lines;
  std::ifstream file(path);
  std::string text;
  while (std::getline(file, text)) {
    std::istringstream in(text);
    FntLine line;
    in >> line.tag;
    // Skipping blanks first matters at the end of a line: trailing spaces leave the stream at its
    // end without an error, and the eof test then stops the loop before it stores an empty key.
    while (in >> std::ws && !in.eof()) {
      std::string key;
      std::getline(in, key, '=');
      std::string value;
      // Quoted values may hold spaces, so they run to the closing quote: file="a b.png" stores a
      // b.png without the quotes. Unquoted values end at the next blank.
      if (in.peek() == '"') {
        in.get();
        std::getline(in, value, '"');
      } else {
        in >> value;
      }
      line.values[key] = value;
    }
    lines.push_back(line);
  }
  return lines;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Converting fixes the byte order to R, G, B, A whatever format the image was stored in, which
// pixel() relies on. The loaded surface is freed on return and the caller owns the copy; a failed
// load gives null.
Surface loadRgba(const std::filesystem::path& path) {
  Surface loaded(IMG_Load(path.string().c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rows are pitch bytes apart, which can be more than 4 * w. With a pitch of 1024, pixel (3, 2)
// starts at byte 2 * 1024 + 3 * 4 = 2060. The point must lie on the surface, as it is not checked
// here.
SDL_Color pixel(const SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

struct BitmapFontCase {
  const char* file;
  int minimumDigitHeight;  // pixels of ink, so the digits stay sharp at their size on screen
};

// GoogleTest finds this by argument type, so it must stay in the struct's namespace; without it a
// failing case would print as raw bytes.
void PrintTo(const BitmapFontCase& c, std::ostream* os) { *os << c.file; }

// bmfont1: level numbers on 180-point buttons; bmfont2: numbers on the 128-point cross-path sources.
const BitmapFontCase kBitmapFonts[] = {{"bmfont1.fnt", 64}, {"bmfont2.fnt", 52}};

class BitmapFont : public ::testing::TestWithParam<BitmapFontCase> {
 protected:
  // The fatal assertions are ordered so that each guards the next step, and a failure here keeps
  // the test body from running. The tests can therefore use page without a null check.
  void SetUp() override {
    lines = readFnt(assetDir() / GetParam().file);
    ASSERT_FALSE(lines.empty()) << "cannot read " << GetParam().file;
    for (const FntLine& line : lines) {
      if (line.tag == "common") common = line;
      if (line.tag == "page") pages.push_back(line);
      // Keyed by character code; if an id occurs twice, the later line wins.
      if (line.tag == "char") chars[line.number("id")] = line;
    }
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].number("id"), 0);
    page = loadRgba(assetDir() / pages[0].values["file"]);
    ASSERT_TRUE(page) << pages[0].values["file"] << ": " << IMG_GetError();
  }

  std::vector<FntLine> lines;
  FntLine common;
  std::vector<FntLine> pages;
  std::map<int, FntLine> chars;
  Surface page;
};

TEST_P(BitmapFont, DescribesItsPageAndEveryDigitWithinIt) {
  EXPECT_EQ(common.number("pages"), 1);
  EXPECT_EQ(common.number("scaleW"), page->w);
  EXPECT_EQ(common.number("scaleH"), page->h);
  const int lineHeight = common.number("lineHeight");
  const int base = common.number("base");
  EXPECT_GT(base, 0);
  EXPECT_LE(base, lineHeight);

  for (const auto& [id, c] : chars) {
    SCOPED_TRACE("char " + std::to_string(id));
    EXPECT_EQ(c.number("page"), 0);
    EXPECT_GE(c.number("x"), 0);
    EXPECT_GE(c.number("y"), 0);
    // x + width is one past the last column, so a glyph may end exactly at the page's edge.
    EXPECT_LE(c.number("x") + c.number("width"), page->w);
    EXPECT_LE(c.number("y") + c.number("height"), page->h);
    EXPECT_GT(c.number("xadvance"), 0);
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    SCOPED_TRACE(std::string("digit ") + digit);
    // This must come before chars[digit], which would insert an empty entry for a missing digit.
    // The char converts to its code, so '0' looks up id 48.
    ASSERT_EQ(chars.count(digit), 1u);
    const FntLine& c = chars[digit];
    EXPECT_GE(c.number("height"), GetParam().minimumDigitHeight);
    // Digits stand on the baseline (within their padding and the round glyphs' overshoot) inside the line.
    EXPECT_GE(c.number("yoffset"), 0);
    // With a base of 60, a digit's bottom may lie anywhere from 56 to 64.
    EXPECT_NEAR(c.number("yoffset") + c.number("height"), base, 4);
    // Equal advances keep changing numbers from shifting sideways.
    EXPECT_EQ(c.number("xadvance"), chars['0'].number("xadvance"));
  }
}

TEST_P(BitmapFont, DigitsAreWhiteInkWithAnEmptyBorderSoNothingIsClipped) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    SCOPED_TRACE(std::string("digit ") + digit);
    ASSERT_EQ(chars.count(digit), 1u);
    const FntLine& c = chars[digit];
    const int x0 = c.number("x"), y0 = c.number("y"), w = c.number("width"), h = c.number("height");
    int opaque = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const SDL_Color p = pixel(page.get(), x, y);
        // The outermost ring of the glyph's rectangle: for x0 = 10 and w = 30, columns 10 and 39.
        const bool border = x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1;
        if (border) {
          ASSERT_EQ(p.a, 0) << "ink on the rectangle's edge at " << x << "," << y;
        }
        // Half-transparent edge pixels must be pure white too; the colour of fully transparent
        // ones does not matter.
        if (p.a > 0) {
          ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << "not white at " << x << "," << y;
        }
        opaque += p.a == 255;
      }
    }
    // Only fully opaque pixels count: a 40 by 64 rectangle needs more than 256. Without this an
    // empty rectangle would pass the loops above.
    EXPECT_GT(opaque, w * h / 10) << "the digit has too little solid ink";
  }
}

INSTANTIATE_TEST_SUITE_P(GameBitmapFonts, BitmapFont, ::testing::ValuesIn(kBitmapFonts),
                         [](const ::testing::TestParamInfo<BitmapFontCase>& info) {
                           // Test names may not contain a dot, so "bmfont1.fnt" becomes "bmfont1".
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

struct TrueTypeCase {
  const char* file;
  const char* styleWord;  // the weight the role needs, as the face names it
};

void PrintTo(const TrueTypeCase& c, std::ostream* os) { *os << c.file; }

const TrueTypeCase kTrueTypeFonts[] = {{"fonts/TitilliumWeb-Regular.ttf", "Regular"},
                                       {"fonts/TitilliumWeb-Bold.ttf", "Bold"},
                                       {"fonts/asenine.ttf", "Light"},
                                       {"fonts/politik.ttf", "Black"}};

class TrueTypeFont : public ::testing::TestWithParam<TrueTypeCase> {
 protected:
  void SetUp() override {
    // The static runs TTF_Init once for all cases, and each later case checks the same result.
    static const bool ready = TTF_Init() == 0;
    ASSERT_TRUE(ready) << TTF_GetError();
  }
};

TEST_P(TrueTypeFont, OpensAndHasEveryCharacterTheGameWrites) {
  TTF_Font* font = TTF_OpenFont((assetDir() / GetParam().file).string().c_str(), 48);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  const char* style = TTF_FontFaceStyleName(font);
  // The word may be any part of the style name. A face without a style name is searched as empty
  // text and fails.
  EXPECT_NE(std::string(style ? style : "").find(GetParam().styleWord), std::string::npos) << style;
  // Covers printable ASCII, from the space to '~' (0x7e).
  for (Uint32 c = 0x20; c < 0x7f; ++c) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << c;
  int w = 0, h = 0;
  EXPECT_EQ(TTF_SizeUTF8(font, "Loading... 0123456789", &w, &h), 0);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(GameFonts, TrueTypeFont, ::testing::ValuesIn(kTrueTypeFonts),
                         [](const ::testing::TestParamInfo<TrueTypeCase>& info) {
                           // "fonts/TitilliumWeb-Bold.ttf" loses its folder and extension and
                           // becomes "TitilliumWeb_Bold", since test names allow only letters,
                           // digits and underscores.
                           std::string name = info.param.file;
                           name = name.substr(name.find('/') + 1);
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace media_test
