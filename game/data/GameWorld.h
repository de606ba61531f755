#pragma once
// One puzzle mode at one difficulty: a named list of maps, in registry order.
// The name is part of every completion key of its maps, so it must stay unique and stable between releases.
#include <memory>
#include <string>
#include <vector>

#include "game/grid/GameMap.h"

class GameWorld {
 public:
  explicit GameWorld(std::string worldName);

  // Appends a map and returns it (owned by the world).
  GameMap* addMap(std::unique_ptr<GameMap> map);
  int getMapCount() const { return static_cast<int>(maps.size()); }
  // The map at `index`, or null when the index is outside the world.
  GameMap* getMap(int index) const;
  // How many of its maps are done under this world's name.
  int getMapDoneCount() const;

  std::vector<std::unique_ptr<GameMap>> maps;
  std::string name;
};
