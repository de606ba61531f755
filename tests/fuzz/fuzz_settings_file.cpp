// Any bytes read as a settings store must parse without faults, and whatever was recovered must survive
// being written and read back unchanged and undamaged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tl::SettingsParseResult first = tl::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  tl::SettingsParseResult again = tl::parseSettings(tl::encodeSettings(first.entries));
  if (again.entries != first.entries || again.damagedLines != 0 || !again.usable) std::abort();
  return 0;
}
