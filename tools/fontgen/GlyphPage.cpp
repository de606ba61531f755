#include "tools/fontgen/GlyphPage.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace fontgen {
namespace {

// One FreeType library for the process; cairo keeps faces alive past our use, so it is never torn down.
FT_Library freetype() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("cannot initialise FreeType");
    return lib;
  }();
  return library;
}

const cairo_user_data_key_t kFaceKey{};

// A cairo font face over a FreeType face; the FreeType face is released together with the cairo face.
cairo_font_face_t* openFace(const std::string& fontFile, std::string& name) {
  FT_Face face = nullptr;
  if (FT_New_Face(freetype(), fontFile.c_str(), 0, &face) != 0) throw std::runtime_error("cannot open " + fontFile);
  name = std::string(face->family_name ? face->family_name : "") + " " + (face->style_name ? face->style_name : "");
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face,
                                    [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    throw std::runtime_error("cannot use " + fontFile);
  }
  return cairoFace;
}

unsigned long glyphIndex(cairo_scaled_font_t* font, char32_t codePoint) {
  FT_Face face = cairo_ft_scaled_font_lock_face(font);
  unsigned long index = FT_Get_Char_Index(face, codePoint);
  cairo_ft_scaled_font_unlock_face(font);
  return index;
}

// Hinting off and unhinted metrics: glyph shapes and advances stay exactly the outline's, which keeps the page
// the same on every machine and the digits evenly spaced when scaled.
cairo_scaled_font_t* scaledFont(cairo_font_face_t* face, int pixelSize) {
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, pixelSize, pixelSize);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
    cairo_scaled_font_destroy(font);
    throw std::runtime_error("cannot scale the font");
  }
  return font;
}

int nextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// Shelf packing, tallest first: returns the packed height for the given page width, or -1 when a glyph is wider.
int pack(std::vector<Glyph>& glyphs, int pageWidth) {
  std::vector<size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return glyphs[a].height > glyphs[b].height; });
  int x = kGlyphSpacing, y = kGlyphSpacing, shelf = 0;
  for (size_t i : order) {
    Glyph& g = glyphs[i];
    if (g.width == 0 || g.height == 0) continue;
    if (g.width + 2 * kGlyphSpacing > pageWidth) return -1;
    if (x + g.width + kGlyphSpacing > pageWidth) {
      x = kGlyphSpacing;
      y += shelf + kGlyphSpacing;
      shelf = 0;
    }
    g.x = x;
    g.y = y;
    x += g.width + kGlyphSpacing;
    shelf = std::max(shelf, g.height);
  }
  return y + shelf + kGlyphSpacing;
}

}  // namespace

GlyphPage renderGlyphPage(const std::string& fontFile, int pixelSize, const std::u32string& characters) {
  if (pixelSize <= 0 || pixelSize > 512) throw std::runtime_error("font size out of range");
  GlyphPage page;
  page.pixelSize = pixelSize;
  cairo_font_face_t* face = openFace(fontFile, page.faceName);
  cairo_scaled_font_t* font = scaledFont(face, pixelSize);
  cairo_font_face_destroy(face);

  cairo_font_extents_t metrics;
  cairo_scaled_font_extents(font, &metrics);
  page.base = static_cast<int>(std::ceil(metrics.ascent));
  page.lineHeight = static_cast<int>(std::ceil(metrics.ascent + metrics.descent));

  // Measure each glyph's ink box and grow it outward to whole pixels plus the padding.
  std::vector<cairo_glyph_t> cairoGlyphs;
  for (char32_t c : characters) {
    const unsigned long index = glyphIndex(font, c);
    if (index == 0) {
      cairo_scaled_font_destroy(font);
      throw std::runtime_error(fontFile + " has no glyph for U+" + std::to_string(static_cast<unsigned long>(c)));
    }
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t ink;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &ink);
    Glyph g;
    g.codePoint = c;
    g.xAdvance = static_cast<int>(std::lround(ink.x_advance));
    if (ink.width > 0 && ink.height > 0) {
      const int left = static_cast<int>(std::floor(ink.x_bearing)) - kGlyphPadding;
      const int top = static_cast<int>(std::floor(ink.y_bearing)) - kGlyphPadding;
      g.width = static_cast<int>(std::ceil(ink.x_bearing + ink.width)) + kGlyphPadding - left;
      g.height = static_cast<int>(std::ceil(ink.y_bearing + ink.height)) + kGlyphPadding - top;
      g.xOffset = left;
      g.yOffset = page.base + top;
    }
    page.glyphs.push_back(g);
    cairoGlyphs.push_back(glyph);
  }

  // The narrowest power-of-two page that is at least as wide as it is tall.
  int packedHeight = -1;
  for (page.width = 64; page.width <= 4096; page.width *= 2) {
    packedHeight = pack(page.glyphs, page.width);
    if (packedHeight >= 0 && packedHeight <= page.width) break;
  }
  if (packedHeight < 0 || page.width > 4096) {
    cairo_scaled_font_destroy(font);
    throw std::runtime_error("glyphs do not fit on one page");
  }
  page.height = nextPowerOfTwo(packedHeight);

  page.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height));
  cairo_t* cr = cairo_create(page.surface.get());
  cairo_set_scaled_font(cr, font);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  for (size_t i = 0; i < page.glyphs.size(); ++i) {
    const Glyph& g = page.glyphs[i];
    if (g.width == 0) continue;
    // Place the glyph's origin so that its padded ink box lands on its rectangle.
    cairo_glyph_t placed = cairoGlyphs[i];
    placed.x = g.x - g.xOffset;
    placed.y = g.y - (g.yOffset - page.base);
    cairo_show_glyphs(cr, &placed, 1);
  }
  cairo_destroy(cr);
  cairo_scaled_font_destroy(font);
  cairo_surface_flush(page.surface.get());
  return page;
}

}  // namespace fontgen
