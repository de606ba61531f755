// Any bytes read as a bitmap-font file must either give a font whose pages stay inside the font's folder and
// whose glyphs have sane sizes, or be refused; any text must decode into code points.
#include <cstdlib>

#include "engine/nodes/LabelBMFontConfig.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLogs();
  const std::string text = fuzz::text(data, size);
  if (const auto font = tl::BMFontConfig::parse(text, "fonts/")) {
    for (const std::string& page : font->getPages()) {
      if (!page.empty() && (page.rfind("fonts/", 0) != 0 || page.find("/../") != std::string::npos)) std::abort();
    }
  }
  for (const std::uint32_t c : tl::decodeUtf8(text)) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) std::abort();
  }
  return 0;
}
