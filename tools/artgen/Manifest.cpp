/*
 * Gathers the frame recipes of the families into one list and, as a separate call that building
 * does not make, throws std::runtime_error at the first bad entry.
 */
#include "tools/artgen/Families.h"

#include <set>
#include <stdexcept>

namespace artgen {

FrameList buildManifest() {
  FrameList frames;
  addTileSkinFrames(frames);
  addBoardFrames(frames);
  addButtonFrames(frames);
  addDialogFrames(frames);
  addMenuFrames(frames);
  addTutorialFrames(frames);
  addOneStrokeFrames(frames);
  addCrossPromoFrames(frames);
  return frames;
}

void checkManifest(const FrameList& frames) {
  std::set<std::string> seen;
  for (const auto& f : frames) {
    // The length test must come first, since size() - 4 would wrap around on shorter names; a bare
    // ".png" has length 4 and is rejected too.
    const bool png = f.name.size() > 4 && f.name.compare(f.name.size() - 4, 4, ".png") == 0;
    if (!png) throw std::runtime_error("frame name \"" + f.name + "\" does not end in .png");
    if (!seen.insert(f.name).second) throw std::runtime_error("frame " + f.name + " is drawn twice");
    if (f.width <= 0 || f.height <= 0 || !f.draw) throw std::runtime_error("frame " + f.name + " has no picture");
  }
}

}  // namespace artgen
