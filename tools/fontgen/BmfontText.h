#pragma once
// Writes a glyph page's description as an AngelCode BMFont text file (info, common, page, chars, char lines).
#include <string>

#include "tools/fontgen/GlyphPage.h"

namespace fontgen {

// `pageFile` is the page image's file name as the .fnt refers to it, relative to the .fnt itself.
std::string bmfontText(const GlyphPage& page, const std::string& pageFile);

}  // namespace fontgen
