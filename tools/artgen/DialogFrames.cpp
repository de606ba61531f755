#include "tools/artgen/Families.h"

namespace artgen {

void addDialogFrames(FrameList&) {}

}  // namespace artgen
