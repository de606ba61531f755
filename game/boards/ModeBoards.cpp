#include "game/boards/ModeBoards.h"

#include "game/boards/DaDMap.h"
#include "game/boards/ExpandMap.h"
#include "game/boards/GameCrossTile.h"
#include "game/boards/TouchControlledMap.h"
#include "game/grid/ModeBoardFactory.h"

namespace {

// Color Connect, Number Maze and One Line.
class PathDrawingFactory : public ModeBoardFactory {
 public:
  tl::Node* createBoard(GameType /*type*/) override { return TouchControlledMap::create(); }
  void finishBoard(tl::Node* board, GameType /*type*/) override {
    if (auto* paths = dynamic_cast<TouchControlledMap*>(board)) paths->finializeCreate();
  }
};

// Cross Path: the board and the source tiles that replace the level's shape-13 tiles.
class ExpandFactory : public ModeBoardFactory {
 public:
  tl::Node* createBoard(GameType /*type*/) override { return ExpandMap::create(); }
  GameTile* createCrossTile(GameTile* source) override { return GameCrossTile::createCTile(source); }
  void finishBoard(tl::Node* board, GameType /*type*/) override {
    if (auto* expand = dynamic_cast<ExpandMap*>(board)) expand->finializeCreate();
  }
};

// Blocks: the board builds its pieces and tray once the map has put the cell outlines in.
class BlocksFactory : public ModeBoardFactory {
 public:
  tl::Node* createBoard(GameType /*type*/) override { return DaDMap::create(); }
  void finishBoard(tl::Node* board, GameType /*type*/) override {
    if (auto* blocks = dynamic_cast<DaDMap*>(board)) blocks->finalizeCreate();
  }
};

// Factories live for the whole process; the registry only points at them.
template <typename Factory>
Factory& factoryInstance() {
  static Factory factory;
  return factory;
}

}  // namespace

void registerModeBoards() {
  ModeBoardFactory::registerFactory(BoardKind::PathDrawing, &factoryInstance<PathDrawingFactory>());
  ModeBoardFactory::registerFactory(BoardKind::Expand, &factoryInstance<ExpandFactory>());
  ModeBoardFactory::registerFactory(BoardKind::Blocks, &factoryInstance<BlocksFactory>());
}
