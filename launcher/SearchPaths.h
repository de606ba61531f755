#pragma once
// Where the launcher looks for assets: the generated assets and the committed level data, each from the
// environment ($TL_ASSET_DIR, $TL_LEVEL_DIR) or else from the installed layout beside the executable
// (<prefix>/bin/tubelinker with <prefix>/share/tubelinker/assets and .../levels). A build that is not installed
// has no such layout and uses the build's own folders instead; an installed game never reads the build tree it
// came from.
#include <string>
#include <vector>

struct SearchPathSources {
  std::string assetDirFromEnvironment;  // empty: not set
  std::string levelDirFromEnvironment;
  std::string buildAssetDir;
  std::string buildLevelDir;
  std::string executableDir;           // empty: unknown
  bool installedLayoutExists = false;  // <executableDir>/../share/tubelinker is there
};

// The search paths in lookup order, without duplicates.
std::vector<std::string> searchPathsFor(const SearchPathSources& sources);

// The same for this process (environment, build-time folders, the executable's folder).
std::vector<std::string> assetSearchPaths();
