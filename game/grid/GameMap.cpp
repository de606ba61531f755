#include "game/grid/GameMap.h"

#include <utility>

#include "engine/platform/UserDefaults.h"

GameMap::GameMap(std::string mapName, int start, int length)
    : name(std::move(mapName)), dataStart(start), dataLength(length) {}

GameMap::~GameMap() = default;

std::string GameMap::doneKey(const std::string& worldName) const {
  return "zub.vek.w." + worldName + ".m." + name;
}

bool GameMap::isDone(const std::string& worldName) {
  if (doneState == 0) {
    doneState = tl::UserDefaults::getInstance().getBoolForKey(doneKey(worldName), false) ? 1 : 2;
  }
  return doneState == 1;
}

void GameMap::setDone(const std::string& worldName) {
  if (isDone(worldName)) return;
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setBoolForKey(doneKey(worldName), true);
  store.flush();
  doneState = 1;
}
