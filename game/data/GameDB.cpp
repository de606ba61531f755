// The database's life and start-up: defaults, stored progress, the registry read and the level-data read.
#include "game/data/GameDB.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/GridHooks.h"
#include "game/host/HostLook.h"

namespace {

// Stays null until create() has returned, so while initGame runs hasInstance() is false, and code
// called from there must not call getInstance(), which would start building another database.
GameDB* sharedInstance = nullptr;

// Stored progress is clamped to what the arithmetic on it can carry; a damaged store must not poison a run.
constexpr int kMaxStoredLevel = 1000000;
// With both limits the sums stay well inside a 32-bit int: at level 1000000 getNextExp() gives
// 5000005.
constexpr int kMaxStoredCount = 100000000;

int clampStored(int value, int maxValue) {
  if (value < 0) return 0;
  return value > maxValue ? maxValue : value;
}

// The theme and sounds of the host's screens, read from the shared database while there is one.
class DatabaseHostLook : public HostLook {
 public:
  bool lightsOn() const override { return !sharedInstance || sharedInstance->lightsOn; }
  void playSound(SoundEffect effect) override {
    if (sharedInstance) sharedInstance->playSE(effect);
  }
};

}  // namespace

GameDB* GameDB::getInstance() {
  if (!sharedInstance) {
    // Static, so the installed pointer outlives each database; the look checks sharedInstance on
    // every call and answers lights on and silence while there is none.
    static DatabaseHostLook hostLook;
    HostLook::install(&hostLook);
    sharedInstance = create();
  }
  return sharedInstance;
}

// The pointer is cleared before the release, so anything that runs during destruction already sees
// no instance.
void GameDB::destoryInstance() {
  GameDB* instance = sharedInstance;
  sharedInstance = nullptr;
  if (instance) instance->release();
}

bool GameDB::hasInstance() { return sharedInstance != nullptr; }

GameDB* GameDB::create() {
  auto* db = new GameDB();
  db->initGame();
  return db;
}

GameDB::GameDB() : alive_(std::make_shared<bool>(true)) {}

// Covers an instance whose last reference is released somewhere other than destoryInstance(),
// which would leave the pointer dangling.
GameDB::~GameDB() {
  if (sharedInstance == this) sharedInstance = nullptr;
}

// The order matters: the registry is parsed before the level data is requested, because
// onLevelDataRead walks the worlds, and the tile size is taken only after guardActiveSelection has
// corrected the active world.
void GameDB::initGame() {
  launchSeed = static_cast<unsigned int>(lrand48());
  activeWorldID = 0;
  activeMapID = 0;
  difficulty = 0;

  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  lightsOn = store.getBoolForKey("qz.lights", true);
  audioEnabled = store.getBoolForKey("qz.audio", true);

  rollZColor();
  preloadSounds();
  readStoredProgress();

  parseXMLFile("mapsreg.mdata");
  requestLevelData();
  guardActiveSelection();
  GridHooks::setTileSize(traitsOfGameType(getActiveGameType()).tileSize);
}

void GameDB::readStoredProgress() {
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  bootCount = clampStored(store.getIntegerForKey("qz.boots.count", 0), kMaxStoredCount);
  levelExp = clampStored(store.getIntegerForKey("com.zub.vek.p.e", 0), kMaxStoredCount);
  hints = clampStored(store.getIntegerForKey("qz.h.i", 5), kMaxStoredCount);
  playerLevel = clampStored(store.getIntegerForKey("com.zub.vek.p.l", 0), kMaxStoredLevel);
}

// The flags are reset before the request so that they cannot overwrite a result. The callback
// holds a raw this, and the weak pointer expires with alive_, which tells it not to touch a
// destroyed database.
void GameDB::requestLevelData() {
  levelDataReady = false;
  levelDataMissing = false;
  std::weak_ptr<bool> alive = alive_;
  tl::FileUtils::getInstance().getStringFromFileAsync("mapsdat", [this, alive](bool ok, std::string contents) {
    if (alive.expired()) return;  // the database was closed before the read finished
    onLevelDataRead(ok, std::move(contents));
  });
}

void GameDB::onLevelDataRead(bool ok, std::string contents) {
  if (!ok) {
    levelDataMissing = true;
    TL_LOG_WARN("level data \"mapsdat\" could not be read");
    return;
  }
  levelData = std::move(contents);
  int outside = 0;
  for (const auto& world : worlds) {
    for (const auto& map : world->maps) {
      // A slice cut short by the end of the text counts too: start 90 and length 20 in 100
      // characters yield 10. Such maps only cause a warning, and the data still becomes ready.
      if (getLevelSlice(*map).size() != static_cast<std::size_t>(map->dataLength)) ++outside;
    }
  }
  if (outside > 0) TL_LOG_WARN(std::to_string(outside) + " registry slices reach outside the level data");
  levelDataReady = true;
}

// The world is settled before the map, whose upper limit comes from that world's map count.
void GameDB::guardActiveSelection() {
  if (difficulty < 0 || difficulty > 3) difficulty = 0;
  if (activeWorldID < 0 || activeWorldID >= static_cast<int>(worlds.size())) activeWorldID = 1;
  if (activeMapID < 0) activeMapID = 0;
  if (const GameWorld* world = getActiveWorld(); world && activeMapID >= world->getMapCount()) activeMapID = 0;
}

// The view points into levelData and dangles once that string is replaced or destroyed. The start
// is checked first because substr throws beyond the end, while it merely clips an excessive
// length.
std::string_view GameDB::getLevelSlice(const GameMap& map) const {
  if (map.dataStart < 0 || map.dataLength <= 0) return {};
  const auto start = static_cast<std::size_t>(map.dataStart);
  if (start >= levelData.size()) return {};
  std::string_view text(levelData);
  return text.substr(start, static_cast<std::size_t>(map.dataLength));
}
