// The active world, map and difficulty, and moving on to the next map.
#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "game/data/GridHooks.h"

namespace {

// Sets the value before asking for the flush, so that the flush includes it.
void storeAndFlush(const char* key, int value) {
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setIntegerForKey(key, value);
  store.flushInBackground();
}

constexpr int kDefaultTitlePage = 1;
constexpr int kTitlePageCount = 13;

}  // namespace

// The bound is the number of worlds loaded, not kWorldCount, so a valid table index still gives
// null when the registry ended before it. The pointer stays owned by worlds.
GameWorld* GameDB::getActiveWorld() const {
  if (activeWorldID < 0 || activeWorldID >= static_cast<int>(worlds.size())) return nullptr;
  return worlds[activeWorldID].get();
}

GameMap* GameDB::getActiveMap() const {
  const GameWorld* world = getActiveWorld();
  return world ? world->getMap(activeMapID) : nullptr;
}

std::string GameDB::getActiveModeName() const {
  // Checked against the fixed name table instead of the loaded worlds, so the name does not depend
  // on the registry.
  if (activeWorldID < 0 || activeWorldID >= kWorldCount) return "UNDEFINED";
  return modeNames[activeWorldID];
}

GameType GameDB::getActiveGameType() const { return gameTypeOfWorld(activeWorldID); }

// Leaves activeMapID and difficulty as they were. The tile size follows the new world's game type:
// world 45 is Blocks, so it sets 180.
void GameDB::setActiveWorldID(int id) {
  activeWorldID = id;
  storeAndFlush("qz.vek.awor", id);
  GridHooks::setTileSize(traitsOfGameType(gameTypeOfWorld(id)).tileSize);
}

void GameDB::setActiveMapID(int id) {
  activeMapID = id;
  storeAndFlush("qz.vek.amap", id);
  rollZColor();
}

void GameDB::setDifficulty(int d) {
  difficulty = d;
  storeAndFlush("qz.vek.adif", d);
}

bool GameDB::hasNextMap() const {
  const GameWorld* world = getActiveWorld();
  if (!world) return false;
  if (activeMapID + 1 < world->getMapCount()) return true;
  // After Master the next world index starts another mode: world 4 is the last of Loops, world 5
  // is ColorTiles.
  if (difficulty >= 3) return false;
  // Past a world's last map comes the next world; a registry that ends early (or a next world without maps)
  // leaves nothing to move to.
  const int next = activeWorldID + 1;
  return next < static_cast<int>(worlds.size()) && worlds[next]->getMapCount() > 0;
}

bool GameDB::selectNextMap() {
  if (!hasNextMap()) return false;
  // The world needs no null check here, because hasNextMap has already returned false without one.
  if (activeMapID + 1 < getActiveWorld()->getMapCount()) {
    setActiveMapID(activeMapID + 1);
    return true;
  }
  // The colour roll inside setActiveMapID must already see the new world.
  setDifficulty(difficulty + 1);
  // From the last map of world 1 at difficulty 0 this leads to map 0 of world 2 at difficulty 1.
  setActiveWorldID(activeWorldID + 1);
  setActiveMapID(0);
  return true;
}

int GameDB::getActiveMapExp(bool countAgain) {
  const GameWorld* world = getActiveWorld();
  GameMap* map = getActiveMap();
  if (!map) return 0;
  // A map that exists implies a world, so world is not null here.
  if (!countAgain && map->isDone(world->name)) return 0;
  return mapExpFor(getActiveGameType(), difficulty);
}

bool GameDB::tilesHaveShadows() const { return traitsOfGameType(getActiveGameType()).tileShadows; }

int GameDB::getLastSelectedTitlePage() {
  const int page = tl::UserDefaults::getInstance().getIntegerForKey("gdb.t.ls", kDefaultTitlePage);
  // Guards against a stored page outside 0..12, since setLastSelectedTitlePage stores whatever it
  // is given.
  return page >= 0 && page < kTitlePageCount ? page : kDefaultTitlePage;
}

void GameDB::setLastSelectedTitlePage(int page) { storeAndFlush("gdb.t.ls", page); }
