/*
 * Selects frames by name, then lays their finished images out on a grid of labelled cells. The two
 * passes share a list of indices, because the row count, and so the sheet's size, depends on how
 * many frames matched. An index must refer to the same picture in frames and images, so the two
 * lists have to stay in the same order.
 */
#include "tools/artgen/ContactSheet.h"

#include <algorithm>
#include <cstdio>

namespace artgen {

namespace {

constexpr int kColumns = 10;
constexpr int kBox = 210;   // the frame is scaled down to fit this square
constexpr int kLabel = 34;  // room for the name and size
constexpr int kPad = 10;
constexpr int kCellW = kBox + 2 * kPad;
constexpr int kCellH = kBox + kLabel + 2 * kPad;

// The clip trims squares that overhang the right and bottom edges; restoring removes it again
// before the image is drawn.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
  const int sq = 15;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * sq < h; ++j) {
    for (int i = 0; i * sq < w; ++i) {
      setColor(cr, (i + j) % 2 ? Rgb::grey(0.55) : Rgb::grey(0.62));
      cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace

Surface contactSheet(const FrameList& frames, const std::vector<Surface>& images,
                     const std::vector<std::string>& filters, bool magnify) {
  std::vector<size_t> shown;
  for (size_t i = 0; i < frames.size(); ++i) {
    bool match = filters.empty();
    for (const auto& f : filters) match = match || frames[i].name.find(f) != std::string::npos;
    if (match) shown.push_back(i);
  }
  // Rounds up: 23 frames need (23 + 9) / 10 = 3 rows. At least one row keeps the sheet from having
  // zero height when nothing matches.
  const int rows = std::max<int>(1, (static_cast<int>(shown.size()) + kColumns - 1) / kColumns);
  Surface sheet = makeSurface(kColumns * kCellW, rows * kCellH);
  Context ctx = makeContext(sheet.get());
  cairo_t* cr = ctx.get();
  setColor(cr, Rgb::grey(0.18));
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (size_t k = 0; k < shown.size(); ++k) {
    const FrameRecipe& f = frames[shown[k]];
    const double x0 = static_cast<double>(k % kColumns) * kCellW + kPad;
    const double y0 = static_cast<double>(k / kColumns) * kCellH + kPad;
    const double fit = std::min(double(kBox) / f.width, double(kBox) / f.height);
    // A 782 x 1000 frame fits at 0.21. A 44 x 44 one could grow 4.77 times, but stays at 1 unless
    // magnify is set.
    const double scale = magnify ? fit : std::min(1.0, fit);
    const double w = f.width * scale, h = f.height * scale;
    const double fx = x0 + (kBox - w) / 2, fy = y0 + (kBox - h) / 2;
    checkerboard(cr, fx, fy, w, h);
    cairo_save(cr);
    cairo_translate(cr, fx, fy);
    cairo_scale(cr, scale, scale);
    // The source is set after the transform, which therefore places and scales the image too.
    cairo_set_source_surface(cr, images[shown[k]].get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    char size[32];
    std::snprintf(size, sizeof size, "%d x %d", f.width, f.height);
    setColor(cr, Rgb::grey(0.95));
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, x0, y0 + kBox + 14);
    cairo_show_text(cr, f.name.c_str());
    setColor(cr, Rgb::grey(0.65));
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, x0, y0 + kBox + 28);
    cairo_show_text(cr, size);
  }
  return sheet;
}

}  // namespace artgen
