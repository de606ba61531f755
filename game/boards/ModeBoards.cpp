#include "game/boards/ModeBoards.h"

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
      default:
        return nullptr;
    }
  }

  GameTile* createCrossTile(GameTile* /*source*/) override { return nullptr; }

  void finishBoard(tl::Node* board, int /*type*/) override {
    if (auto* paths = dynamic_cast<TouchControlledMap*>(board)) paths->finializeCreate();
  }
};

}  // namespace

void registerModeBoards() {
  static BoardsFactory factory;
  ModeBoardFactory::setCurrent(&factory);
}
