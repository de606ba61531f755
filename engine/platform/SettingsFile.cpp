/*
 * Turns a settings map into line-based text and back. Encoding writes a header, one line per entry
 * and a closing count. Parsing walks the same lines, keeps the entries it can read and counts the
 * rest as damage, so one bad line does not cost the others. Keys are escaped on the way out and
 * checked strictly on the way in, which leaves space and newline free to act as separators.
 */
#include "engine/platform/SettingsFile.h"

#include <charconv>
#include <vector>

namespace tl {
namespace {

constexpr std::string_view kHeader = "tubelinker-settings 1";

// Takes an unsigned byte on purpose: as a signed char, bytes from 0x80 up would be negative and
// pass the first test, so UTF-8 text would be escaped.
bool needsEscape(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '%'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The whole text must be one number in int range: "12x" stops before the end and fails, and an
// overflowing value is reported through `ec`.
bool parseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

// Splits on single spaces; a well-formed line never has empty fields.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // The `<=` keeps a trailing empty field: "b k " gives "b", "k" and "", and an empty line gives
  // one empty field.
  while (start <= line.size()) {
    size_t space = line.find(' ', start);
    if (space == std::string_view::npos) space = line.size();
    out.push_back(line.substr(start, space - start));
    start = space + 1;
  }
  return out;
}

bool parseEntry(std::string_view line, std::string& key, SettingsEntry& entry) {
  auto parts = fields(line);
  if (parts.size() != 3 || parts[1].empty()) return false;
  if (parts[0] == "b") {
    if (parts[2] != "0" && parts[2] != "1") return false;
    entry = {true, parts[2] == "1" ? 1 : 0};
  } else if (parts[0] == "i") {
    int value = 0;
    if (!parseInt(parts[2], value)) return false;
    entry = {false, value};
  } else {
    return false;
  }
  // The key is decoded last, so `entry` may already be filled when this fails; the caller must
  // ignore both outputs on false.
  return unescapeSettingsKey(parts[1], key);
}

}  // namespace

std::string escapeSettingsKey(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(key.size());
  for (char ch : key) {
    auto c = static_cast<unsigned char>(ch);
    if (needsEscape(c)) {
      out += '%';
      // High digit first: a space (0x20) becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

bool unescapeSettingsKey(std::string_view escaped, std::string& key) {
  key.clear();
  for (size_t i = 0; i < escaped.size(); ++i) {
    auto c = static_cast<unsigned char>(escaped[i]);
    if (c == '%') {
      // Both hex digits must lie inside the text: for "%2", i + 2 equals the size and the key is
      // refused.
      if (i + 2 >= escaped.size()) return false;
      int hi = hexValue(escaped[i + 1]);
      int lo = hexValue(escaped[i + 2]);
      if (hi < 0 || lo < 0) return false;
      key += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (needsEscape(c)) {
      // A raw byte that the encoder would have escaped means the line was not written by it.
      return false;
    } else {
      key += static_cast<char>(c);
    }
  }
  return !key.empty();
}

std::string encodeSettings(const SettingsMap& entries) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, entry] : entries) {
    out += entry.isBool ? "b " : "i ";
    out += escapeSettingsKey(key);
    out += ' ';
    out += entry.isBool ? (entry.number ? "1" : "0") : std::to_string(entry.number);
    out += '\n';
  }
  out += "end " + std::to_string(entries.size()) + "\n";
  return out;
}

SettingsParseResult parseSettings(std::string_view text) {
  SettingsParseResult result;
  auto damage = [&result](int lineNumber) {
    if (result.damagedLines++ == 0) result.firstDamagedLine = lineNumber;
  };

  bool sawHeader = false;
  bool sawEnd = false;
  bool countMatches = false;
  int entryLines = 0;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t newline = text.find('\n', start);
    // A last line without its newline was cut short by whatever damaged the file.
    bool cut = newline == std::string_view::npos;
    if (cut) newline = text.size();
    std::string_view line = text.substr(start, newline - start);
    start = newline + 1;
    // A store copied through a system that ends lines with CR LF is still the same store.
    if (!cut && line.ends_with('\r')) line.remove_suffix(1);
    ++lineNumber;

    if (lineNumber == 1) {
      if (!cut && line == kHeader) {
        sawHeader = true;
        continue;
      }
      damage(1);
      if (cut) break;
      // Without its header the file is still read for whatever entries survive.
    } else if (cut) {
      damage(lineNumber);
      break;
    }

    if (sawEnd) {
      if (!line.empty()) damage(lineNumber);
      continue;
    }
    if (line.starts_with("end ")) {
      sawEnd = true;
      int declared = 0;
      // Compares with the entry lines read, not the map's size, so a repeated key counts twice
      // here although its later value replaces the earlier one.
      countMatches = parseInt(line.substr(4), declared) && declared == entryLines;
      if (!countMatches) damage(lineNumber);
      continue;
    }
    std::string key;
    SettingsEntry entry;
    if (parseEntry(line, key, entry)) {
      result.entries[key] = entry;
      ++entryLines;
    } else if (lineNumber > 1) {
      damage(lineNumber);
    }
  }

  if (!sawEnd) damage(lineNumber + 1);
  result.usable = sawHeader || !result.entries.empty();
  return result;
}

}  // namespace tl
