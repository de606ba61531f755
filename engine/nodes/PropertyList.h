#pragma once
// A small reader for XML property lists (dict, array, key, string, integer, real, true, false), enough for sheet
// frame lists. Built on the engine's SAX parser.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tl {

struct PlistValue {
  enum class Type { String, Integer, Real, Bool, Dict, Array };
  // Out of line: the members hold PlistValue itself, which is complete only after the closing brace, and some
  // standard libraries need it complete to define these.
  PlistValue();
  PlistValue(const PlistValue&);
  PlistValue(PlistValue&&) noexcept;
  PlistValue& operator=(const PlistValue&);
  PlistValue& operator=(PlistValue&&) noexcept;
  ~PlistValue();

  Type type = Type::String;
  std::string text;                                      // the scalar's text ("true"/"false" for bools)
  std::vector<std::pair<std::string, PlistValue>> dict;  // in file order
  std::vector<PlistValue> array;

  // The value under `key` in a dict, or null.
  const PlistValue* find(const std::string& key) const;
};

// Parses property-list text; nullopt when it is not well-formed XML or has no root dict/array.
std::optional<PlistValue> parsePropertyList(const std::string& xml);

// Reads "{{x,y},{w,h}}" (or "{x,y,w,h}"); nullopt unless exactly four numbers are found.
std::optional<std::vector<float>> parseBracedNumbers(const std::string& text, std::size_t count);

}  // namespace tl
