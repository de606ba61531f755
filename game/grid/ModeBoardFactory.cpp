/*
 * Keeps one factory pointer per board kind in a table shared by lookup and registration.
 * Registering hands back the replaced pointer, so a caller can restore it later.
 */
#include "game/grid/ModeBoardFactory.h"

#include <array>

namespace {

constexpr std::size_t kKindCount = 4;  // Tiles, PathDrawing, Expand, Blocks

// Created on first use with all entries null, so registration works even during static
// initialisation.
std::array<ModeBoardFactory*, kKindCount>& registered() {
  static std::array<ModeBoardFactory*, kKindCount> factories{};
  return factories;
}

std::size_t slotOf(BoardKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

ModeBoardFactory* ModeBoardFactory::forKind(BoardKind kind) {
  if (kind == BoardKind::Tiles || slotOf(kind) >= kKindCount) return nullptr;
  return registered()[slotOf(kind)];
}

ModeBoardFactory* ModeBoardFactory::forGameType(GameType type) { return forKind(traitsOfGameType(type).board); }

ModeBoardFactory* ModeBoardFactory::registerFactory(BoardKind kind, ModeBoardFactory* factory) {
  // Checked before indexing; a refused kind also answers null, just like an empty slot.
  if (kind == BoardKind::Tiles || slotOf(kind) >= kKindCount) return nullptr;
  ModeBoardFactory* previous = registered()[slotOf(kind)];
  registered()[slotOf(kind)] = factory;
  return previous;
}
