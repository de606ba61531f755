#include "game/boards/PlaceholderBoard.h"

PlaceholderBoard* PlaceholderBoard::create() { return tl::createNode<PlaceholderBoard>(); }

tl::Node* PlaceholderBoardFactory::createBoard(GameType /*type*/) { return PlaceholderBoard::create(); }
