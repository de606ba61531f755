#include "game/grid/TileColors.h"

#include "game/data/GameDB.h"
#include "game/grid/GridWorlds.h"

HintLookColors hintLookColors(int world) {
  const GameDB& db = *GameDB::getInstance();
  if (GridWorlds::isSlideWorld(world)) return {db.getLineColor(10), db.getLineColor(11)};
  const ColorScheme* scheme = db.getCurrentColorSheme();
  if (!scheme) return {tl::Color3B::WHITE, tl::Color3B::WHITE};
  return {(*scheme)[31], (*scheme)[0]};
}
