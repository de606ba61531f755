#include "game/boards/ModeBoards.h"

#include "game/boards/ExpandMap.h"
#include "game/boards/GameCrossTile.h"
#include "game/boards/TouchControlledMap.h"
#include "game/grid/ModeBoardFactory.h"

namespace {

class BoardsFactory : public ModeBoardFactory {
 public:
  tl::Node* createBoard(int type) override {
    switch (type) {
      case 9:
      case 10:
      case 14:
        return TouchControlledMap::create();
      case 11:
        return ExpandMap::create();
      default:
        return nullptr;
    }
  }

  GameTile* createCrossTile(GameTile* source) override { return GameCrossTile::createCTile(source); }

  void finishBoard(tl::Node* board, int /*type*/) override {
    if (auto* paths = dynamic_cast<TouchControlledMap*>(board)) paths->finializeCreate();
    if (auto* expand = dynamic_cast<ExpandMap*>(board)) expand->finializeCreate();
  }
};

}  // namespace

void registerModeBoards() {
  static BoardsFactory factory;
  ModeBoardFactory::setCurrent(&factory);
}
