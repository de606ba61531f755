/*
 * Owns a world's maps and counts the completed ones by asking each map under the world's name.
 */
#include "game/data/GameWorld.h"

#include <utility>

GameWorld::GameWorld(std::string worldName) : name(std::move(worldName)) {}

GameMap* GameWorld::addMap(std::unique_ptr<GameMap> map) {
  maps.push_back(std::move(map));
  // Read back from the list, because the move has emptied the parameter.
  return maps.back().get();
}

GameMap* GameWorld::getMap(int index) const {
  if (index < 0 || index >= getMapCount()) return nullptr;
  return maps[index].get();
}

int GameWorld::getMapDoneCount() const {
  int done = 0;
  for (const auto& map : maps) {
    if (map->isDone(name)) ++done;
  }
  return done;
}
