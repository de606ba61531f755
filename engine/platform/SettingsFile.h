#pragma once
// The text form of the settings store (see UserDefaults.h for the format). Pure functions, no file access.
#include <map>
#include <string>
#include <string_view>

namespace tl {

struct SettingsEntry {
  bool isBool = false;
  int number = 0;  // bools as 0/1
  bool operator==(const SettingsEntry&) const = default;
};

using SettingsMap = std::map<std::string, SettingsEntry>;

struct SettingsParseResult {
  SettingsMap entries;
  int damagedLines = 0;      // lines skipped, plus a missing header or a missing/wrong end line
  int firstDamagedLine = 0;  // 1-based; 0 when nothing is damaged
  // False when nothing in the text could be recognised (no header and no entry): the text is not a store.
  bool usable = false;
};

std::string encodeSettings(const SettingsMap& entries);
SettingsParseResult parseSettings(std::string_view text);

// Percent-escapes every byte that could break a line apart (whitespace, controls, DEL and '%').
std::string escapeSettingsKey(std::string_view key);
// The inverse; false for a malformed escape.
bool unescapeSettingsKey(std::string_view escaped, std::string& key);

}  // namespace tl
