#pragma once
// How the map builds the boards that take their own touches (path drawing for types 9, 10 and 14, expand for
// type 11, blocks for type 13) without knowing their classes: the boards' folder implements this and registers
// it at start-up. With none registered (or when it answers null) the map shows the same cells on a plain layer.
class GameTile;

namespace tl {
class Node;
}

class ModeBoardFactory {
 public:
  virtual ~ModeBoardFactory() = default;

  // A new board node for `type` (auto-released), or null when the type has no board of its own here.
  virtual tl::Node* createBoard(int type) = 0;
  // Type 11: the source tile that replaces a level tile of shape 13 (auto-released), or null to keep the tile.
  virtual GameTile* createCrossTile(GameTile* source) = 0;
  // The board's own last step once its cells are in place.
  virtual void finishBoard(tl::Node* board, int type) = 0;

  // The registered factory, or null.
  static ModeBoardFactory* current();
  static void setCurrent(ModeBoardFactory* factory);
};
