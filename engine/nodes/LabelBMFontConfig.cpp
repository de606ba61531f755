/*
 * Reads bitmap font descriptions into glyph, kerning and page tables, and decodes the UTF-8 text
 * that is looked up in them. load() goes through a cache shared by the whole program, and on a
 * miss reads the file and passes its text to parse(). parse() splits each line into a tag and
 * key=value pairs, checks the numbers against fixed ranges and skips lines it cannot use. The
 * finished font is handed out as shared and const, so its tables no longer change.
 */
#include "engine/nodes/LabelBMFontConfig.h"

#include <charconv>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace tl {

namespace {
// Sizes beyond these are not fonts but damaged files; they are refused rather than trusted.
constexpr int kMaxPages = 64;
// Also bounds line height, base, offsets, advances and kerning, which keeps sums over a line of
// text small.
constexpr int kMaxGlyphSide = 4096;
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

// One "tag key=value key="quoted value" ..." line.
struct FntLine {
  std::string tag;
  std::map<std::string, std::string> values;
};

// Turns "char id=65 x=2" into the tag "char" and the values id and x. A key without "=" gets an
// empty value, and a repeated key keeps its last one.
FntLine splitLine(const std::string& line) {
  FntLine out;
  std::size_t i = 0;
  auto skipSpaces = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpaces();
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
  // Every pass consumes at least one character: after the spaces comes either a key or an "=", so
  // the loop ends even on malformed input.
  while (true) {
    skipSpaces();
    if (i >= line.size()) break;
    std::string key;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
    std::string value;
    if (i < line.size() && line[i] == '=') {
      ++i;
      // Quotes let a value hold spaces. There are no escapes, and a missing closing quote takes
      // the rest of the line.
      if (i < line.size() && line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"') value += line[i++];
        if (i < line.size()) ++i;
      } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
      }
    }
    if (!key.empty()) out.values[key] = value;
  }
  return out;
}

std::optional<long long> number(const FntLine& line, const std::string& key) {
  auto it = line.values.find(key);
  if (it == line.values.end()) return std::nullopt;
  long long value = 0;
  const char* begin = it->second.data();
  const char* end = begin + it->second.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole value must be a number: "12px", an empty value and one too large for long long all
  // count as absent.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// An out-of-range value gives the fallback and is not clamped: a lineHeight of 5000 becomes 0, not
// 4096. The fallback may lie outside lo..hi, so callers pass -1 to recognise a bad field.
int intOr(const FntLine& line, const std::string& key, int fallback, int lo, int hi) {
  const auto value = number(line, key);
  if (!value || *value < lo || *value > hi) return fallback;
  return static_cast<int>(*value);
}

// Accepts names that stay below the font's folder, such as "sub/a.png". Only a whole ".." part is
// refused, so "a..b.png" passes.
bool isSafePageName(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
  std::stringstream parts(file);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part == "..") return false;
  }
  return true;
}

// Fonts by asset name. A null entry records a font that failed to load.
std::map<std::string, std::shared_ptr<const BMFontConfig>>& cache() {
  static std::map<std::string, std::shared_ptr<const BMFontConfig>> fonts;
  return fonts;
}
}  // namespace

std::optional<BMFontConfig> BMFontConfig::parse(const std::string& text, const std::string& pageDirectory,
                                                std::string* error) {
  BMFontConfig config;
  bool hasCommon = false;
  std::stringstream lines(text);
  std::string raw;
  while (std::getline(lines, raw)) {
    const FntLine line = splitLine(raw);
    if (line.tag == "common") {
      hasCommon = true;
      config.lineHeight_ = intOr(line, "lineHeight", 0, 0, kMaxGlyphSide);
      config.base_ = intOr(line, "base", 0, 0, kMaxGlyphSide);
    } else if (line.tag == "page") {
      const int id = intOr(line, "id", -1, 0, kMaxPages - 1);
      auto file = line.values.find("file");
      if (id < 0 || file == line.values.end()) continue;
      if (!isSafePageName(file->second)) {
        // A page outside the font's folder is never loaded; say so rather than draw a font with holes.
        TL_LOG_WARN("bitmap font page \"" + file->second + "\" refused: it leaves the font's folder");
        continue;
      }
      // Page ids may come in any order or with gaps. If id 2 comes first, the list grows to three
      // and entries 0 and 1 stay empty.
      if (config.pages_.size() <= static_cast<std::size_t>(id)) config.pages_.resize(id + 1);
      config.pages_[id] = pageDirectory + file->second;
    } else if (line.tag == "char") {
      const auto id = number(line, "id");
      if (!id || *id < 0 || *id > kMaxCodePoint) continue;
      BMFontGlyph glyph;
      // The rectangle and page default to -1, so a missing or out-of-range one drops the glyph
      // below. Offsets and advance fall back to 0, and the glyph is kept.
      glyph.x = intOr(line, "x", -1, 0, 1 << 16);
      glyph.y = intOr(line, "y", -1, 0, 1 << 16);
      glyph.width = intOr(line, "width", -1, 0, kMaxGlyphSide);
      glyph.height = intOr(line, "height", -1, 0, kMaxGlyphSide);
      glyph.xOffset = intOr(line, "xoffset", 0, -kMaxGlyphSide, kMaxGlyphSide);
      glyph.yOffset = intOr(line, "yoffset", 0, -kMaxGlyphSide, kMaxGlyphSide);
      glyph.xAdvance = intOr(line, "xadvance", 0, -kMaxGlyphSide, kMaxGlyphSide);
      glyph.page = intOr(line, "page", -1, 0, kMaxPages - 1);
      if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 || glyph.page < 0) continue;
      config.glyphs_[static_cast<std::uint32_t>(*id)] = glyph;
    } else if (line.tag == "kerning") {
      const auto first = number(line, "first");
      const auto second = number(line, "second");
      const int amount = intOr(line, "amount", 0, -kMaxGlyphSide, kMaxGlyphSide);
      if (!first || !second || *first < 0 || *second < 0 || *first > kMaxCodePoint || *second > kMaxCodePoint) continue;
      // The key is an ordered pair: kerning for "AV" says nothing about "VA".
      config.kerning_[{static_cast<std::uint32_t>(*first), static_cast<std::uint32_t>(*second)}] = amount;
    }
  }
  if (!hasCommon) {
    if (error) *error = "no common line";
    return std::nullopt;
  }
  if (config.glyphs_.empty()) {
    if (error) *error = "no characters";
    return std::nullopt;
  }
  return config;
}

std::shared_ptr<const BMFontConfig> BMFontConfig::load(const std::string& fntFile) {
  auto& fonts = cache();
  if (auto it = fonts.find(fntFile); it != fonts.end()) return it->second;
  std::shared_ptr<const BMFontConfig> result;
  const auto text = FileUtils::getInstance().getStringFromFile(fntFile);
  if (!text) {
    TL_LOG_WARN("missing bitmap font " + fntFile);
  } else {
    const std::size_t slash = fntFile.rfind('/');
    // Page files are named relative to the .fnt file, so its folder is kept with the trailing
    // slash.
    const std::string directory = slash == std::string::npos ? "" : fntFile.substr(0, slash + 1);
    std::string error;
    if (auto parsed = parse(*text, directory, &error)) {
      result = std::make_shared<const BMFontConfig>(std::move(*parsed));
    } else {
      TL_LOG_WARN("unusable bitmap font " + fntFile + ": " + error);
    }
  }
  fonts[fntFile] = result;  // failures too: one warning per font
  return result;
}

// Labels that already hold a font keep it through their shared pointer. The next load() reads the
// file again, also for a font that failed before.
void BMFontConfig::purgeCache() { cache().clear(); }

// The pointer leads into this font's own table, so it is valid only while the font is alive.
const BMFontGlyph* BMFontConfig::getGlyph(std::uint32_t codePoint) const {
  auto it = glyphs_.find(codePoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFontConfig::getKerning(std::uint32_t first, std::uint32_t second) const {
  if (kerning_.empty()) return 0;
  auto it = kerning_.find({first, second});
  return it == kerning_.end() ? 0 : it->second;
}

// Every malformed or invalid sequence yields U+FFFD, and decoding goes on, so the result never has
// more entries than the text has bytes.
std::vector<std::uint32_t> decodeUtf8(const std::string& text) {
  std::vector<std::uint32_t> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      // The lead byte's high bits tell how many bytes follow and its low bits start the value. For
      // C3 A9 that is 3, then 3 * 64 + 0x29 = 0xE9.
      cp = c & 0x1F, extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F, extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07, extra = 3;
    } else {
      // A continuation byte with no lead, or a byte from 0xF8 up, cannot start a character.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      // The length is tested first, so a sequence cut off by the end of the text is not read past
      // it.
      if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so the byte that broke the sequence is decoded afresh: E2 41
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are well-shaped but not characters.
    static constexpr std::uint32_t kSmallestOfLength[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is replaced. Being
    // well-shaped, it is consumed whole and gives a single U+FFFD.
    if (cp < kSmallestOfLength[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > kMaxCodePoint) cp = 0xFFFD;
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace tl
