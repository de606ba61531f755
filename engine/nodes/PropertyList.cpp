/*
 * Turns XML property-list text into a tree of PlistValue, and separately reads braced number
 * lists. The SAX callbacks keep a stack of open containers; a finished value is attached to the
 * container on top, or becomes the root when the stack is empty. A key waits in pendingKey_ until
 * the value after it arrives.
 */
#include "engine/nodes/PropertyList.h"

#include <cstdlib>
#include <cstring>

#include "engine/platform/SAXParser.h"

namespace tl {

PlistValue::PlistValue() = default;
PlistValue::PlistValue(const PlistValue&) = default;
PlistValue::PlistValue(PlistValue&&) noexcept = default;
PlistValue& PlistValue::operator=(const PlistValue&) = default;
PlistValue& PlistValue::operator=(PlistValue&&) noexcept = default;
PlistValue::~PlistValue() = default;

// Searches in file order, so the first of two equal keys wins. The pointer refers into `dict` and
// can dangle once entries are added.
const PlistValue* PlistValue::find(const std::string& key) const {
  for (const auto& [name, value] : dict) {
    if (name == key) return &value;
  }
  return nullptr;
}

namespace {

class PlistBuilder : public SAXDelegator {
 public:
  std::optional<PlistValue> root;
  bool malformed = false;

  void startElement(void*, const char* name, const char**) override {
    // Drops whitespace gathered between tags, so it cannot leak into the next scalar.
    text_.clear();
    if (std::strcmp(name, "dict") == 0) {
      open(PlistValue::Type::Dict);
    } else if (std::strcmp(name, "array") == 0) {
      open(PlistValue::Type::Array);
    } else {
      collecting_ = true;
    }
  }

  void endElement(void*, const char* name) override {
    collecting_ = false;
    if (std::strcmp(name, "dict") == 0 || std::strcmp(name, "array") == 0) {
      if (stack_.empty()) {
        malformed = true;
        return;
      }
      // Value and key are moved out before the pop destroys the entry; after it, the top of the
      // stack is the parent that attach needs.
      PlistValue done = std::move(stack_.back().value);
      std::string key = std::move(stack_.back().key);
      stack_.pop_back();
      attach(std::move(done), std::move(key));
    } else if (std::strcmp(name, "key") == 0) {
      pendingKey_ = text_;
    } else if (std::strcmp(name, "plist") == 0) {
      // the document element
    } else {
      // Stays a String unless a name below matches, which also covers unknown elements.
      PlistValue scalar;
      if (std::strcmp(name, "integer") == 0) scalar.type = PlistValue::Type::Integer;
      if (std::strcmp(name, "real") == 0) scalar.type = PlistValue::Type::Real;
      if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        scalar.type = PlistValue::Type::Bool;
        // These elements carry their value in the tag name, not in their text.
        text_ = name;
      }
      scalar.text = text_;
      attach(std::move(scalar), std::move(pendingKey_));
    }
    text_.clear();
  }

  void textHandler(void*, const char* text, int length) override {
    // Appends because a SAX parser may deliver one element's text in several pieces.
    if (collecting_ && length > 0) text_.append(text, static_cast<std::size_t>(length));
  }

 private:
  struct Open {
    PlistValue value;
    std::string key;  // the key it will be stored under in its parent dict
  };

  void open(PlistValue::Type type) {
    Open entry;
    entry.value.type = type;
    // The container's own key is stored with it, since keys inside the container will reuse
    // pendingKey_.
    entry.key = std::move(pendingKey_);
    pendingKey_.clear();
    stack_.push_back(std::move(entry));
  }

  void attach(PlistValue value, std::string key) {
    pendingKey_.clear();
    if (stack_.empty()) {
      // A lone scalar at the top level is dropped, leaving no root, so parsing returns nullopt.
      if (value.type == PlistValue::Type::Dict || value.type == PlistValue::Type::Array) root = std::move(value);
      return;
    }
    PlistValue& parent = stack_.back().value;
    if (parent.type == PlistValue::Type::Dict) {
      parent.dict.emplace_back(std::move(key), std::move(value));
    } else {
      parent.array.push_back(std::move(value));
    }
  }

  std::vector<Open> stack_;
  std::string pendingKey_;
  std::string text_;
  bool collecting_ = false;
};

}  // namespace

std::optional<PlistValue> parsePropertyList(const std::string& xml) {
  PlistBuilder builder;
  SAXParser parser;
  if (!parser.init("UTF-8")) return std::nullopt;
  parser.setDelegator(&builder);
  if (!parser.parseString(xml) || builder.malformed || !builder.root) return std::nullopt;
  return std::move(builder.root);
}

std::optional<std::vector<float>> parseBracedNumbers(const std::string& text, std::size_t count) {
  std::vector<float> numbers;
  const char* p = text.c_str();
  while (*p) {
    // Braces and commas are plain separators and nesting is not checked: "{{1,2},{3,4}}" and "1 2
    // 3 4" give the same four numbers.
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
      ++p;
      continue;
    }
    char* end = nullptr;
    const float value = std::strtof(p, &end);
    // Without this return the loop would never advance past such text.
    if (end == p) return std::nullopt;  // not a number
    numbers.push_back(value);
    p = end;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

}  // namespace tl
