/*
 * Rejects a repeated visit before recording it, which ends walks around closed loops.
 */
#include "game/grid/GamePathResult.h"

bool GamePathResult::enter(GameTile* tile, int side) {
  if (side < 0 || side > 3) return false;
  if (!seen_[side].insert(tile).second) return false;
  enteredBy[side].push_back(tile);
  visited.push_back(tile);
  return true;
}
