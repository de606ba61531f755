#include "tools/artgen/AppIcon.h"

#include <filesystem>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/SheetBuilder.h"

namespace artgen {

namespace {

constexpr double kDesign = 512;  // the icon is drawn in these units, scaled to its size

void drawIcon(cairo_t* cr) {
  // Tile with a soft drop shadow.
  softShadow(cr, 14, 0.28, 0, 10, [](cairo_t* c) {
    roundedRect(c, 40, 36, 432, 432, 96);
    cairo_fill(c);
  });
  fillRoundedRect(cr, 40, 36, 432, 432, 96, Rgb::bytes(19, 165, 191));
  // A closed loop of pipe: shadow, then the pipe in the light theme's colours.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  roundedRect(cr, 136, 140, 240, 240, 92);
  setColor(cr, Rgb::grey(0, 0.18));
  cairo_set_line_width(cr, 64);
  cairo_save(cr);
  cairo_translate(cr, 0, 10);
  cairo_stroke(cr);
  cairo_restore(cr);
  roundedRect(cr, 136, 132, 240, 240, 92);
  setColor(cr, kWhite);
  cairo_set_line_width(cr, 64);
  cairo_stroke(cr);
  // The bend that closes it, in the accent colour: the same pipe, shown only in its top right corner.
  cairo_save(cr);
  cairo_rectangle(cr, 284, 60, 160, 164);
  cairo_clip(cr);
  roundedRect(cr, 136, 132, 240, 240, 92);
  setColor(cr, Rgb::bytes(255, 170, 59));
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

const std::vector<int>& appIconSizes() {
  static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

void writeAppIcons(const std::string& dir) {
  for (int size : appIconSizes()) {
    Surface surface = makeSurface(size, size);
    Context cr = makeContext(surface.get());
    cairo_scale(cr.get(), size / kDesign, size / kDesign);
    drawIcon(cr.get());
    const std::filesystem::path folder =
        std::filesystem::path(dir) / (std::to_string(size) + "x" + std::to_string(size));
    std::filesystem::create_directories(folder);
    writePng(surface.get(), (folder / "tubelinker.png").string());
  }
}

}  // namespace artgen
