#pragma once
// The few calls the database passes on to the grid model (tile size, a map's hint logic, a map's theme change).
// Kept in one place so the database's own rules can be tested without a board.
#include "game/data/GameType.h"

class GameMap;

namespace GridHooks {

void setTileSize(int size);
bool canUseHint(GameMap& map, GameType gameType);
int grantHint(GameMap& map, GameType gameType);
int totalAviableHints(GameMap& map, GameType gameType);
int possibleHintNumber(GameMap& map, GameType gameType);
void onLightStateChanged(GameMap& map);

}  // namespace GridHooks
