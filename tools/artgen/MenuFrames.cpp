#include "tools/artgen/Families.h"

namespace artgen {

void addMenuFrames(FrameList&) {}

}  // namespace artgen
