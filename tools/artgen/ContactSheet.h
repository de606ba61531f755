#pragma once
// A review picture of the frames: each shown on a grey checkerboard (so white and dark frames both read) with its
// name and size underneath.
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Frame.h"

namespace artgen {

// Frames whose name contains `filter` (all when empty), in manifest order.
Surface contactSheet(const FrameList& frames, const std::vector<Surface>& images, const std::string& filter = "");

}  // namespace artgen
