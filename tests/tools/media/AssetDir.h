#pragma once
// The folder the build writes the generated assets into: $TL_ASSET_DIR when set (ctest sets it), else the one
// this test was configured with.
#include <cstdlib>
#include <filesystem>

namespace media_test {

inline std::filesystem::path assetDir() {
  if (const char* env = std::getenv("TL_ASSET_DIR"); env && *env) return env;
  return TL_DEFAULT_ASSET_DIR;
}

}  // namespace media_test
