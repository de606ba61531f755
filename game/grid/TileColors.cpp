/*
 * Picks the two hint colours from the current look: line colours in slide worlds, scheme slots in
 * the others.
 */
#include "game/grid/TileColors.h"

#include "game/grid/GridLook.h"
#include "game/grid/GridWorlds.h"

HintLookColors hintLookColors(int world) {
  const GridLook& look = GridLook::current();
  if (GridWorlds::isSlideWorld(world)) return {lineColorFor(look.lightsOn(), 10), lineColorFor(look.lightsOn(), 11)};
  const ColorScheme& scheme = look.colorScheme();
  return {scheme[31], scheme[0]};
}
