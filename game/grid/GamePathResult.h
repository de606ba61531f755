#pragma once
// The record of one walk along a line from an end tile.
#include <array>
#include <unordered_set>
#include <vector>

class GameTile;

struct GamePathResult {
  int startCode = -1;       // end code of the tile the walk started from
  int endCount = 0;         // visits to end tiles of startCode, the start included
  bool looseEnd = false;    // a port of the line has nothing joined to it
  bool foreignEnd = false;  // the line reaches an end tile of another code
  // For each side s, the tiles the walk entered through side s (a tile at most once per side).
  std::array<std::vector<GameTile*>, 4> enteredBy;
  // Every visit in walk order.
  std::vector<GameTile*> visited;

  // Records a visit through `side`; false when the tile was already entered that way.
  bool enter(GameTile* tile, int side);

 private:
  std::array<std::unordered_set<const GameTile*>, 4> seen_;
};
