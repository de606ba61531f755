// Any command line (the input's NUL-separated parts are the arguments) must give options or one clear error.
#include <cstdlib>

#include "launcher/LauncherOptions.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments = fuzz::parts(data, size);
  if (arguments.size() == 1 && arguments[0].empty()) arguments.clear();
  const LauncherOptionsResult result = parseLauncherOptions(arguments);
  if (result.error.empty()) {
    for (const AutoplayRange& range : result.options.autoplay) {
      if (range.firstMap > range.lastMap && range.lastMap >= 0) std::abort();
    }
  }
  return 0;
}
