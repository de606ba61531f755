#include "tools/artgen/Families.h"

namespace artgen {

void addTutorialFrames(FrameList&) {}

}  // namespace artgen
