#pragma once
// A streaming XML reader over expat: start-element with attribute pairs, end-element and text callbacks.
#include <string>

namespace tl {

class SAXDelegator {
 public:
  virtual ~SAXDelegator() = default;
  // `attributes` is a null-terminated array of name, value, name, value, ...
  virtual void startElement(void* ctx, const char* name, const char** attributes) = 0;
  virtual void endElement(void* ctx, const char* name) = 0;
  // `text` is not null-terminated.
  virtual void textHandler(void* ctx, const char* text, int length) = 0;
};

class SAXParser {
 public:
  // Only "UTF-8" is supported; answers false for anything else.
  bool init(const char* encoding);
  void setDelegator(SAXDelegator* delegator) { delegator_ = delegator; }
  // Parses a file given by full path; false when it cannot be read or is not well-formed
  // (callbacks for the part before the error have already run).
  bool parse(const std::string& fullPath);
  bool parseString(const std::string& xml);

 private:
  SAXDelegator* delegator_ = nullptr;
};

}  // namespace tl
