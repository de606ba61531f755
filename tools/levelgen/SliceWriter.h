#pragma once
// Writes the slice of the level data that lists a level's tiles: the exact inverse of the game's slice
// parser (keys x y i d m r with unsigned decimal numbers, and the marks e and h after a tile's fields).
#include <string>
#include <vector>

#include "tools/levelgen/LevelData.h"

namespace levelgen {

// Zero-valued d, m and r are left out: a freshly parsed tile already holds 0 there.
// Throws std::invalid_argument for a negative number, which the format cannot express.
std::string writeSlice(const std::vector<LevelTile>& tiles);

}  // namespace levelgen
