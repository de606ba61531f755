#pragma once
// Proves a Cross Path map through the game's own board: builds it as a play does, checks that it does not start
// solved, lays every hint, then drags every branch out of its source cell by cell through the board's touch
// handlers, and leaves that board on the map for the game's solved check.
#include <string>

class GameMap;

namespace levelgen {

// An empty answer when the map passes; otherwise what went wrong, for "<world> <map>: <answer>".
std::string proveCrossPathMap(GameMap& map);

}  // namespace levelgen
