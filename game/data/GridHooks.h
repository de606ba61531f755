#pragma once
// The few calls the database passes on to the grid model (tile size, a map's hint logic, a map's theme change).
// Kept in one place so the database's own rules can be tested without a board.
class GameMap;

namespace GridHooks {

void setTileSize(int size);
bool canUseHint(GameMap& map, int gameType);
int grantHint(GameMap& map, int gameType);
int totalAviableHints(GameMap& map, int gameType);
int possibleHintNumber(GameMap& map, int gameType);
void onLightStateChanged(GameMap& map);

}  // namespace GridHooks
