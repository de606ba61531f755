#pragma once
// Renders a set of characters of one TrueType face into a single glyph page: white glyphs on transparent
// pixels (labels tint them at run time), each in its own padded rectangle.
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace fontgen {

struct Glyph {
  char32_t codePoint = 0;
  int x = 0, y = 0, width = 0, height = 0;  // rectangle on the page; empty for blank glyphs such as space
  int xOffset = 0;                          // from the pen position to the rectangle's left edge
  int yOffset = 0;                          // from the top of the line to the rectangle's top edge
  int xAdvance = 0;
};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

struct GlyphPage {
  std::string faceName;  // family and style, e.g. "Lato Bold"
  int pixelSize = 0;
  int lineHeight = 0;
  int base = 0;  // from the top of the line to the baseline
  int width = 0, height = 0;
  std::vector<Glyph> glyphs;  // in the order the characters were asked for
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
};

// Space kept empty around every glyph inside its rectangle, so linear filtering never reaches a neighbour.
constexpr int kGlyphPadding = 2;
// Space between rectangles.
constexpr int kGlyphSpacing = 2;

// Throws std::runtime_error when the font cannot be opened or lacks one of the characters.
GlyphPage renderGlyphPage(const std::string& fontFile, int pixelSize, const std::u32string& characters);

}  // namespace fontgen
