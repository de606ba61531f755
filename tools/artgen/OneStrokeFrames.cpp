#include "tools/artgen/Families.h"

namespace artgen {

void addOneStrokeFrames(FrameList&) {}

}  // namespace artgen
