#include "game/data/GridHooks.h"

#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"

namespace GridHooks {

void setTileSize(int size) { GameTile::setTileSize(static_cast<float>(size), static_cast<float>(size)); }

// PENDING: the map's hint and theme operations are being added to GameMap; until they land, a map offers no
// hint and ignores theme changes.
bool canUseHint(GameMap& /*map*/, int /*gameType*/) { return false; }
int grantHint(GameMap& /*map*/, int /*gameType*/) { return -1; }
int totalAviableHints(GameMap& /*map*/, int /*gameType*/) { return 0; }
int possibleHintNumber(GameMap& /*map*/, int /*gameType*/) { return 0; }
void onLightStateChanged(GameMap& /*map*/) {}

}  // namespace GridHooks
