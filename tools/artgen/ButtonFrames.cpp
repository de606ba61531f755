#include "tools/artgen/Families.h"

namespace artgen {

void addButtonFrames(FrameList&) {}

}  // namespace artgen
