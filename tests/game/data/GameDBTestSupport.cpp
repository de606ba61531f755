/*
 * Surrounds each test with a private settings folder, asset files of its choosing and freshly
 * cleared process-wide singletons. SetUp points the settings store at a new folder before a
 * database exists; useAssets or useFixture then sets the search path, and launch() builds the
 * database and pumps the main-thread queue until the level data has answered. The assets therefore
 * have to be in place before launch() or relaunch(). TearDown drops the database first and deletes
 * the folders near the end.
 */
#include "GameDBTestSupport.h"

#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefaults.h"

namespace {

std::filesystem::path makeTempDir(const char* prefix) {
  // mkdtemp overwrites the six X characters with the name it picked, so it needs a writable
  // string.
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  const char* made = mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps each byte as given, so registry offsets match the file. The stream closes on
  // return, before a database can open the file.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace

void GameDBTest::SetUp() {
  // The sink captures this fixture, so TearDown has to put the previous one back before the
  // fixture is destroyed.
  previousSink_ = tl::setLogSink([this](tl::LogLevel level, const std::string& message) {
    if (level >= tl::LogLevel::Warning) warnings_.push_back(message);
  });
  GameDB::destoryInstance();
  settingsDir_ = makeTempDir("tl-data-settings-");
  tl::UserDefaults::setStorageDirectory(settingsDir_.string());
  tl::HostBridge::getInstance().unregisterAll();
  tl::HostBridge::getInstance().clearCallLog();
  // A fixed seed gives the drand48 family the same sequence in each test.
  srand48(12345);
}

void GameDBTest::TearDown() {
  GameDB::destoryInstance();
  // Drained after the database is gone, so that tasks still queued run here and not in the middle
  // of the next test.
  tl::MainThreadQueue::getInstance().drain();
  tl::AutoreleasePool::current().clear();  // what the director does once a frame
  tl::HostBridge::getInstance().unregisterAll();
  tl::HostBridge::getInstance().clearCallLog();
  tl::FileUtils::getInstance().setSearchPaths({});
  // With an error code remove_all reports failure instead of throwing, so a leftover folder does
  // not fail a test.
  std::error_code ignored;
  std::filesystem::remove_all(settingsDir_, ignored);
  if (!assetsDir_.empty()) std::filesystem::remove_all(assetsDir_, ignored);
  tl::setLogSink(previousSink_);
}

void GameDBTest::useFixture(const std::string& name) {
  tl::FileUtils::getInstance().setSearchPaths({std::string(TL_DATA_FIXTURES) + "/" + name});
}

void GameDBTest::useAssets(const std::string& registry, const std::string& levelData) {
  // A second call in the same test rewrites the same two files, which lets a test swap its assets
  // before relaunch().
  if (assetsDir_.empty()) assetsDir_ = makeTempDir("tl-data-assets-");
  writeFile(assetsDir_ / "mapsreg.mdata", registry);
  writeFile(assetsDir_ / "mapsdat", levelData);
  tl::FileUtils::getInstance().setSearchPaths({assetsDir_.string()});
}

std::string GameDBTest::registryWithMaps(const std::vector<int>& mapCounts) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<registry>\n";
  // Runs on across worlds: with counts {3, 3} the first map of w1 starts at 12, right after the
  // three slices of w0.
  int offset = 0;
  for (std::size_t w = 0; w < mapCounts.size(); ++w) {
    xml += "  <world name=\"w" + std::to_string(w) + "\">\n";
    for (int m = 0; m < mapCounts[w]; ++m) {
      xml += "    <map name=\"m" + std::to_string(m) + "\" s=\"" + std::to_string(offset) + "\" l=\"4\"/>\n";
      offset += 4;
    }
    xml += "  </world>\n";
  }
  return xml + "</registry>\n";
}

void GameDBTest::useAllWorlds(int mapsPerWorld) {
  const std::vector<int> counts(kWorldCount, mapsPerWorld);
  useAssets(registryWithMaps(counts), std::string(static_cast<std::size_t>(kWorldCount * mapsPerWorld * 4), 'x'));
}

GameDB* GameDBTest::launch() {
  GameDB* db = GameDB::getInstance();
  waitForLevelData(db);
  return db;
}

GameDB* GameDBTest::relaunch() {
  GameDB::destoryInstance();
  tl::MainThreadQueue::getInstance().drain();
  tl::UserDefaults::resetInstance();
  return launch();
}

void GameDBTest::waitForLevelData(GameDB* db) {
  // The read runs on a worker thread; its answer is posted to the main thread, which a test drains itself.
  for (int i = 0; i < 5000 && !db->levelDataReady && !db->levelDataMissing; ++i) {
    tl::MainThreadQueue::getInstance().drain();
    if (!db->levelDataReady && !db->levelDataMissing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A fatal assertion leaves only this function, so launch() still returns the database after the
  // failure is recorded. The 5000 rounds of 1 ms allow at least five seconds.
  ASSERT_TRUE(db->levelDataReady || db->levelDataMissing) << "the level-data read never answered";
}
