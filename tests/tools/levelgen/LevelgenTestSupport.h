#pragma once
// Shared helpers of the level tool tests: the shipped level folder, scratch folders, and maps loaded through
// the game's own model with a plain grid context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "tools/levelgen/LevelData.h"
#include "tools/levelgen/SliceWriter.h"

namespace levelgen::test {

inline std::string shippedLevelFolder() {
  const char* dir = std::getenv("TL_LEVEL_DIR");
  return dir ? dir : "assets/levels";
}

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A folder that is removed with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/levelgen-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A map built straight from tiles through the game's slice parser, in a plain grid context for `world`.
class LoadedMap {
 public:
  LoadedMap(const std::vector<LevelTile>& tiles, int world, int mapIndex = 5, int difficulty = -1)
      : scope_(context_), map_("t", 0, 0) {
    context_.world = world;
    context_.map = mapIndex;
    context_.type = gameTypeOfWorld(world);
    context_.level = difficulty >= 0 ? difficulty : difficultyOfWorld(world);
    GameTile::setTileSize(192.0f, 192.0f);
    map_.loadDataFromText(writeSlice(tiles), context_.type);
    map_.prepareTileMap(context_.type);
  }
  ~LoadedMap() {
    map_.clearTMP();
    tl::AutoreleasePool::current().clear();
  }
  GameMap& map() { return map_; }
  GameType type() const { return context_.type; }
  // Turns every tile to the direction the matching entry of `tiles` gives (same cells), then asks the game.
  bool solvedWith(const std::vector<LevelTile>& tiles) {
    for (const LevelTile& t : tiles)
      for (GameTile* g : map_.tiles)
        if (g->col == t.col && g->row == t.row) g->setDir(t.dir);
    return map_.getIsSolved(context_.type);
  }

 private:
  StaticGridContext context_;
  ScopedGridContext scope_;
  GameMap map_;
};

}  // namespace levelgen::test
