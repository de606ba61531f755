#include "tools/artgen/Panels.h"

namespace artgen {

void addPanelFrames(FrameList& out, const std::string& capName, const std::string& middleName, int capWidth,
                    int middleWidth, int height, Sheet sheet, PanelFn panel) {
  const double total = 2.0 * capWidth + middleWidth;
  out.push_back(makeFrame(
      capName, capWidth, height, sheet, [panel, total, height](cairo_t* cr) { panel(cr, total, height); }, true));
  out.push_back(makeFrame(
      middleName, middleWidth, height, sheet,
      [panel, total, height, capWidth](cairo_t* cr) {
        cairo_translate(cr, -capWidth, 0);
        panel(cr, total, height);
      },
      true));
}

}  // namespace artgen
