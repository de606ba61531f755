#pragma once
// Where the launcher looks for assets: the generated assets and the committed level data, each from the
// environment ($TL_ASSET_DIR, $TL_LEVEL_DIR) or else the build's own folders, then the installed layout beside
// the executable (<prefix>/bin/tubelinker with <prefix>/share/tubelinker/assets and .../levels).
#include <string>
#include <vector>

struct SearchPathSources {
  std::string assetDirFromEnvironment;  // empty: not set
  std::string levelDirFromEnvironment;
  std::string buildAssetDir;
  std::string buildLevelDir;
  std::string executableDir;  // empty: unknown
};

// The search paths in lookup order, without duplicates.
std::vector<std::string> searchPathsFor(const SearchPathSources& sources);

// The same for this process (environment, build-time folders, the executable's folder).
std::vector<std::string> assetSearchPaths();
