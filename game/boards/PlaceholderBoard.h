#pragma once
// The board of a kind whose own class is not part of the game yet: the map's cells on a plain layer, with every
// GridModeBoard answer neutral (never solved, no hints, nothing to undo). Its factory stands in the registration
// until the kind's board replaces it there.
#include "engine/nodes/Layer.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/ModeBoardFactory.h"

class PlaceholderBoard : public tl::Layer, public GridModeBoard {
 public:
  static PlaceholderBoard* create();
};

class PlaceholderBoardFactory : public ModeBoardFactory {
 public:
  tl::Node* createBoard(GameType type) override;
};
