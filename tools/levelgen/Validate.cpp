#include "tools/levelgen/Commands.h"

namespace levelgen {
int runValidate(const CommandOptions&) { return 1; }
int runSheet(const CommandOptions&) { return 1; }
}  // namespace levelgen
