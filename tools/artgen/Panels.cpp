#include "tools/artgen/Panels.h"

#include <cmath>

namespace artgen {

namespace {

// Draws the whole panel on a scratch surface (so blurs and shadows see all of it) and copies the window that
// starts `offset` points from its left edge.
void drawWindow(cairo_t* cr, const PanelFn& panel, double total, double height, double offset) {
  Surface full = makeSurface(static_cast<int>(std::ceil(total)), static_cast<int>(std::ceil(height)));
  {
    Context pc = makeContext(full.get());
    panel(pc.get(), total, height);
  }
  cairo_set_source_surface(cr, full.get(), -offset, 0);
  cairo_paint(cr);
}

}  // namespace

void addPanelFrames(FrameList& out, const std::string& capName, const std::string& middleName, int capWidth,
                    int middleWidth, int height, Sheet sheet, PanelFn panel) {
  const double total = 2.0 * capWidth + middleWidth;
  out.push_back(makeFrame(
      capName, capWidth, height, sheet,
      [panel, total, height](cairo_t* cr) { drawWindow(cr, panel, total, height, 0); }, true));
  out.push_back(makeFrame(
      middleName, middleWidth, height, sheet,
      [panel, total, height, capWidth](cairo_t* cr) { drawWindow(cr, panel, total, height, capWidth); }, true));
}

}  // namespace artgen
