#pragma once
// The game's world tables as the level tools need them.
#include "game/data/WorldTables.h"

namespace levelgen {

inline int worldCount() { return kWorldCount; }
inline GameType gameTypeOfWorld(int world) { return ::gameTypeOfWorld(world); }

}  // namespace levelgen
