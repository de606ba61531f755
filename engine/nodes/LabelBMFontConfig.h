#pragma once
// An AngelCode bitmap font in the text format: "info", "common", "page", "chars", "char" and optional
// "kerning" lines of key=value pairs. Glyph rectangles are in page pixels with a top-left origin; offsets and
// advances are in points (one page pixel is one design point).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tl {

struct BMFontGlyph {
  int x = 0, y = 0, width = 0, height = 0;
  int xOffset = 0, yOffset = 0, xAdvance = 0;
  int page = 0;
};

class BMFontConfig {
 public:
  // Parses .fnt text. `pageDirectory` is put in front of each page file name ("fonts/" for "fonts/a.fnt").
  // Answers nothing when the text has no "common" line or no usable "char" line; bad lines are skipped.
  static std::optional<BMFontConfig> parse(const std::string& text, const std::string& pageDirectory,
                                           std::string* error = nullptr);
  // The font `fntFile` (asset name), read and parsed once; null (with one warning) when missing or unusable.
  static std::shared_ptr<const BMFontConfig> load(const std::string& fntFile);
  // Forgets every loaded font.
  static void purgeCache();

  int getLineHeight() const { return lineHeight_; }
  int getBase() const { return base_; }
  // Page image names for the texture cache, by page id (empty where a page id was not given).
  const std::vector<std::string>& getPages() const { return pages_; }
  const BMFontGlyph* getGlyph(std::uint32_t codePoint) const;
  int getKerning(std::uint32_t first, std::uint32_t second) const;
  std::size_t getGlyphCount() const { return glyphs_.size(); }

 private:
  int lineHeight_ = 0;
  int base_ = 0;
  std::vector<std::string> pages_;
  std::unordered_map<std::uint32_t, BMFontGlyph> glyphs_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> kerning_;
};

// Decodes UTF-8 into code points; malformed bytes become U+FFFD (which fonts normally lack, so they are skipped).
std::vector<std::uint32_t> decodeUtf8(const std::string& text);

}  // namespace tl
