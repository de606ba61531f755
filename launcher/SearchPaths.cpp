#include "launcher/SearchPaths.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void addOnce(std::vector<std::string>& paths, const std::string& path) {
  if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
}

}  // namespace

std::vector<std::string> searchPathsFor(const SearchPathSources& s) {
  std::vector<std::string> paths;
  addOnce(paths, s.assetDirFromEnvironment.empty() ? s.buildAssetDir : s.assetDirFromEnvironment);
  addOnce(paths, s.levelDirFromEnvironment.empty() ? s.buildLevelDir : s.levelDirFromEnvironment);
  if (!s.executableDir.empty()) {
    const std::filesystem::path share = std::filesystem::path(s.executableDir) / ".." / "share" / "tubelinker";
    addOnce(paths, (share / "assets").lexically_normal().string());
    addOnce(paths, (share / "levels").lexically_normal().string());
  }
  return paths;
}

std::vector<std::string> assetSearchPaths() {
  SearchPathSources sources;
  sources.assetDirFromEnvironment = environment("TL_ASSET_DIR");
  sources.levelDirFromEnvironment = environment("TL_LEVEL_DIR");
  sources.buildAssetDir = TL_DEFAULT_ASSET_DIR;
  sources.buildLevelDir = TL_DEFAULT_LEVEL_DIR;
  if (char* base = SDL_GetBasePath()) {
    sources.executableDir = base;
    SDL_free(base);
  }
  return searchPathsFor(sources);
}
