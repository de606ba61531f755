/*
 * Forwards each call unchanged to the map it is given, or to GameTile for the tile size, and keeps
 * no state.
 */
#include "game/data/GridHooks.h"

#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"

namespace GridHooks {

// One number serves as width and height; the call names no tile, so it is not a per-map setting.
void setTileSize(int size) { GameTile::setTileSize(static_cast<float>(size), static_cast<float>(size)); }
bool canUseHint(GameMap& map, GameType gameType) { return map.canUseHint(gameType); }
int grantHint(GameMap& map, GameType gameType) { return map.grantHint(gameType); }
int totalAviableHints(GameMap& map, GameType gameType) { return map.totalAviableHints(gameType); }
int possibleHintNumber(GameMap& map, GameType gameType) { return map.possibleHintNumber(gameType); }
void onLightStateChanged(GameMap& map) { map.onLightStateChanged(); }

}  // namespace GridHooks
