// Any bytes fed to the XML reader must either parse or fail cleanly, with every callback getting
// well-formed arguments.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SAXParser.h"

namespace {

// Reads everything the parser hands over, so that a bad pointer or length can show up as a memory
// fault.
class Toucher : public tl::SAXDelegator {
 public:
  void startElement(void*, const char* name, const char** attributes) override {
    sum_ += std::strlen(name);
    // Names and values alternate and a null pointer ends the list, so a name without its value
    // would break both the read and the step of two.
    for (const char** a = attributes; *a; a += 2) sum_ += std::strlen(a[0]) + std::strlen(a[1]);
  }
  void endElement(void*, const char* name) override { sum_ += std::strlen(name); }
  void textHandler(void*, const char* text, int length) override {
    // Text is bounded by its length here; no terminator is relied on.
    for (int i = 0; i < length; ++i) sum_ += static_cast<unsigned char>(text[i]);
  }

 private:
  size_t sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static's initialiser runs on the first input, and the sink then stays for the later ones.
  static bool quiet = [] {
    tl::setLogSink([](tl::LogLevel, const std::string&) {});
    return true;
  }();
  (void)quiet;
  Toucher toucher;
  tl::SAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(&toucher);
  parser.parseString(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
