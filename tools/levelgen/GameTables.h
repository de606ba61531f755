#pragma once
// The game's world tables as the level tools need them.
#include "game/data/WorldTables.h"

namespace levelgen {

inline int worldCount() { return kWorldCount; }
// The stored number of a world's game type, as the generator's plans and requests keep it.
inline int gameTypeOfWorld(int world) { return gameTypeNumber(::gameTypeOfWorld(world)); }

}  // namespace levelgen
