/*
 * Points the game's global services at a level folder, opens the database there and waits for its
 * level data; the destructor puts the old settings back. The redirection must come before GameDB
 * is created, because the database uses the settings store and search paths.
 */
#include "tools/levelgen/GameSession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"

namespace levelgen {

GameSession::GameSession(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error_ = "no level folder at " + folder;
    return;
  }
  // The database reads and writes its settings store; keep that away from any real player's store.
  char pattern[] = "/tmp/levelgen-settings-XXXXXX";
  // mkdtemp overwrites the X characters in place, which is why pattern is a writable array.
  if (!mkdtemp(pattern)) {
    error_ = "cannot create a temporary settings folder";
    return;
  }
  settingsFolder_ = pattern;
  previousSettingsFolder_ = tl::UserDefaults::getStorageDirectory();
  tl::UserDefaults::setStorageDirectory(settingsFolder_);
  // The last argument 0 keeps a driver that the environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  previousSink_ = tl::setLogSink([this](tl::LogLevel level, const std::string& message) {
    // Messages below warning level are dropped while this sink is in place.
    if (level >= tl::LogLevel::Warning && message.rfind("audio:", 0) != 0) warnings_.push_back(message);
  });
  previousSearchPaths_ = tl::FileUtils::getInstance().getSearchPaths();
  tl::FileUtils::getInstance().setSearchPaths({fs::absolute(folder).string()});
  GameDB::destoryInstance();
  db_ = GameDB::getInstance();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Draining the queue here runs the work that loading posts to the main thread. The wait ends on
  // ready, on missing or after 30 seconds.
  while (!db_->levelDataReady && !db_->levelDataMissing && std::chrono::steady_clock::now() < deadline) {
    tl::MainThreadQueue::getInstance().drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  tl::MainThreadQueue::getInstance().drain();
  if (!db_->levelDataReady) error_ = "the level data \"mapsdat\" could not be read from " + folder;
  tl::setLogSink(previousSink_);
}

GameSession::~GameSession() {
  // An empty name means the constructor returned before changing any global setting, so there is
  // nothing to undo.
  if (settingsFolder_.empty()) return;
  GameDB::destoryInstance();
  tl::AutoreleasePool::current().clear();
  tl::UserDefaults::setStorageDirectory(previousSettingsFolder_);
  tl::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
  std::error_code ec;
  std::filesystem::remove_all(settingsFolder_, ec);
}

}  // namespace levelgen
