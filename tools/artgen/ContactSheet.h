#pragma once
// A review picture of the frames: each shown on a grey checkerboard (so white and dark frames both read) with its
// name and size underneath.
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Frame.h"

namespace artgen {

// Frames whose name contains any of the `filters` (all frames when there are none), in manifest order. Large
// frames are scaled down to fit their cell; with `magnify` small ones are scaled up too.
Surface contactSheet(const FrameList& frames, const std::vector<Surface>& images,
                     const std::vector<std::string>& filters = {}, bool magnify = false);

}  // namespace artgen
