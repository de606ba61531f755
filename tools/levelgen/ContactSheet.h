#pragma once
// A contact sheet of the first map of every world: each board drawn from the game's own model as it starts
// and as its solution leaves it, for reviewing the levels without running the game.
#include <string>
#include <vector>

#include "tools/levelgen/Validator.h"

namespace levelgen {

// Writes a PNG; answers false and fills `error` when it cannot.
bool writeContactSheet(const std::vector<MapPicture>& pictures, const std::string& path, std::string& error);

}  // namespace levelgen
