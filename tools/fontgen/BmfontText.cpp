/*
 * Turns a finished glyph page into the text that describes it, copying its measurements unchanged
 * and writing nothing to disk itself.
 */
#include "tools/fontgen/BmfontText.h"

#include <sstream>

namespace fontgen {

std::string bmfontText(const GlyphPage& page, const std::string& pageFile) {
  std::ostringstream out;
  // The padding is already part of each rectangle and its offsets, so the file declares none.
  out << "info face=\"" << page.faceName << "\" size=" << page.pixelSize
      << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kGlyphSpacing
      << ',' << kGlyphSpacing << " outline=0\n";
  out << "common lineHeight=" << page.lineHeight << " base=" << page.base << " scaleW=" << page.width
      << " scaleH=" << page.height << " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
  // The id 0 here is what page=0 in each char line refers to.
  out << "page id=0 file=\"" << pageFile << "\"\n";
  out << "chars count=" << page.glyphs.size() << '\n';
  for (const Glyph& g : page.glyphs) {
    // The cast makes the stream write the code point as a decimal number, so 'A' becomes id=65.
    out << "char id=" << static_cast<unsigned long>(g.codePoint) << " x=" << g.x << " y=" << g.y << " width=" << g.width
        << " height=" << g.height << " xoffset=" << g.xOffset << " yoffset=" << g.yOffset << " xadvance=" << g.xAdvance
        << " page=0 chnl=15\n";
  }
  return out.str();
}

}  // namespace fontgen
