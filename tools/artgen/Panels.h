#pragma once
// Panels that the game builds from an end cap, a stretched middle and the end cap mirrored. The whole panel is
// drawn once, uniform between its rounded ends, and the cap and the middle are windows onto it, so the pieces
// meet without a seam at any stretch.
#include <functional>
#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Frame.h"

namespace artgen {

// Draws a panel `width` × `height` with origin top-left.
using PanelFn = std::function<void(cairo_t*, double width, double height)>;

// Adds the end cap (`capWidth` wide) and the middle (`middleWidth` wide) of a panel as two frames.
void addPanelFrames(FrameList& out, const std::string& capName, const std::string& middleName, int capWidth,
                    int middleWidth, int height, Sheet sheet, PanelFn panel);

}  // namespace artgen
