#pragma once
// A review picture that puts frames together the way the game does: pages and dialogs assembled from their end
// caps and stretched middles, tinted boards of every skin, buttons on their bars.
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Frame.h"

namespace artgen {

Surface previewSheet(const FrameList& frames, const std::vector<Surface>& images);

}  // namespace artgen
