#pragma once
// How the map builds the boards that take their own touches (one factory per board kind: path drawing, expand,
// blocks) without knowing their classes. The boards' folder registers one factory per kind at start-up
// (registerModeBoards, called by the application init hook). With none registered for a kind (or when the
// factory answers null) the map shows the same cells on a plain layer.
#include "game/data/WorldTables.h"

class GameTile;

namespace tl {
class Node;
}

class ModeBoardFactory {
 public:
  virtual ~ModeBoardFactory() = default;

  // A new board node for `type` (auto-released), or null when the type has no board of its own here.
  virtual tl::Node* createBoard(GameType type) = 0;
  // Cross Path: the source tile that replaces a level tile of shape 13 (auto-released), or null to keep the tile.
  virtual GameTile* createCrossTile(GameTile* /*source*/) { return nullptr; }
  // The board's own last step once its cells are in place.
  virtual void finishBoard(tl::Node* /*board*/, GameType /*type*/) {}

  // The factory registered for `kind`, or null (always null for BoardKind::Tiles).
  static ModeBoardFactory* forKind(BoardKind kind);
  // The factory for the board kind of `type`, or null.
  static ModeBoardFactory* forGameType(GameType type);
  // Registers `factory` (not owned; it must outlive its use) for `kind` and answers the one it replaces; null
  // unregisters. Tiles boards take no factory.
  static ModeBoardFactory* registerFactory(BoardKind kind, ModeBoardFactory* factory);
};

// Registers a factory for the lifetime of a scope and restores the previous one (tests).
class ScopedModeBoardFactory {
 public:
  ScopedModeBoardFactory(BoardKind kind, ModeBoardFactory* factory)
      : kind_(kind), previous_(ModeBoardFactory::registerFactory(kind, factory)) {}
  ~ScopedModeBoardFactory() { ModeBoardFactory::registerFactory(kind_, previous_); }
  ScopedModeBoardFactory(const ScopedModeBoardFactory&) = delete;
  ScopedModeBoardFactory& operator=(const ScopedModeBoardFactory&) = delete;

 private:
  BoardKind kind_;
  ModeBoardFactory* previous_;
};
