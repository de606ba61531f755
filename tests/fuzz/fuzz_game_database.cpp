// A whole game database from damaged files: the registry ("mapsreg.mdata") and the level data ("mapsdat"), as
// the start-up reads them, then every map of every world loaded for its world's game type and checked. The input
// is the registry, a NUL byte, then the level data.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "game/data/GameWorld.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// One folder for the whole run: the assets and the settings store of the database under test.
const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tl-fuzz-db-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::path made(pattern);
    std::filesystem::create_directories(made / "settings");
    tl::UserDefaults::setStorageDirectory((made / "settings").string());
    tl::FileUtils::getInstance().setSearchPaths({made.string()});
    return made;
  }();
  return path;
}

void write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLogs();
  const std::vector<std::string> files = fuzz::parts(data, size, 2);
  write(folder() / "mapsreg.mdata", files[0]);
  write(folder() / "mapsdat", files.size() > 1 ? files[1] : std::string());

  GameDB::destoryInstance();
  tl::UserDefaults::resetInstance();
  GameDB* db = GameDB::getInstance();
  for (int i = 0; i < 2000 && !db->levelDataReady && !db->levelDataMissing; ++i) {
    tl::FileUtils::waitForAsyncReads();
    tl::MainThreadQueue::getInstance().drain();
  }
  for (std::size_t w = 0; w < db->worlds.size() && w < 64; ++w) {
    GameWorld& world = *db->worlds[w];
    db->setActiveWorldID(static_cast<int>(w));
    const GameType type = db->getActiveGameType();
    for (int m = 0; m < world.getMapCount() && m < 64; ++m) {
      db->setActiveMapID(m);
      GameMap* map = world.getMap(m);
      if (!map) continue;
      map->prepareTileMap(type);
      map->getIsSolved(type);
      map->clearTMP();
      map->isDone(world.name);
    }
  }
  db->selectNextMap();
  GameDB::destoryInstance();
  tl::MainThreadQueue::getInstance().drain();
  tl::AutoreleasePool::current().clear();
  return 0;
}
