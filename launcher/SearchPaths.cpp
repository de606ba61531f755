/*
 * Works out the ordered list of folders to search for assets and levels. assetSearchPaths collects
 * the facts from the environment, the build settings and SDL, and searchPathsFor turns them into
 * paths without touching the disk, so tests can feed it made-up sources.
 */
#include "launcher/SearchPaths.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

std::string environment(const char* name) {
  // getenv returns null for an unset variable, which must not reach std::string. Unset and empty
  // variables thus look the same.
  const char* value = std::getenv(name);
  return value ? value : "";
}

void addOnce(std::vector<std::string>& paths, const std::string& path) {
  if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
}

std::filesystem::path installedShare(const std::string& executableDir) {
  return (std::filesystem::path(executableDir) / ".." / "share" / "tubelinker").lexically_normal();
}

}  // namespace

std::vector<std::string> searchPathsFor(const SearchPathSources& s) {
  std::vector<std::string> paths;
  const bool installed = s.installedLayoutExists && !s.executableDir.empty();
  const std::filesystem::path share =
      s.executableDir.empty() ? std::filesystem::path() : installedShare(s.executableDir);
  const std::string shareAssets = share.empty() ? "" : (share / "assets").string();
  const std::string shareLevels = share.empty() ? "" : (share / "levels").string();
  // The environment wins for its own folder only. With the installed layout present, "/env/a" for
  // assets and no level variable, the list is /env/a, the shared levels, then the shared assets.
  const auto pick = [&](const std::string& fromEnvironment, const std::string& build, const std::string& shared) {
    if (!fromEnvironment.empty()) return fromEnvironment;
    return installed ? shared : build;
  };
  addOnce(paths, pick(s.assetDirFromEnvironment, s.buildAssetDir, shareAssets));
  addOnce(paths, pick(s.levelDirFromEnvironment, s.buildLevelDir, shareLevels));
  addOnce(paths, shareAssets);
  addOnce(paths, shareLevels);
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
    // SDL hands over ownership of this string; it is copied first, then freed.
    SDL_free(base);
    std::error_code ignored;
    sources.installedLayoutExists = std::filesystem::is_directory(installedShare(sources.executableDir), ignored);
  }
  return searchPathsFor(sources);
}
