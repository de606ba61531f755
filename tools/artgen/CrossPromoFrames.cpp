#include "tools/artgen/Families.h"

namespace artgen {

void addCrossPromoFrames(FrameList&) {}

}  // namespace artgen
