#include "game/scene/BoardBuilder.h"

#include "engine/nodes/Layer.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"

tl::Node* buildBoardFor(GameMap& map, int gameType, bool /*animate*/) {
  // A board built before (perhaps still shown by a scene on its way out) gives its tiles up.
  map.setBoard(nullptr);
  for (GameTile* tile : map.tiles) {
    tile->stopAllActions();
    if (tile->getParent()) tile->removeFromParent();
  }
  map.prepareTileMap(gameType);
  map.updateConnections();
  map.gameType = gameType;
  tl::Layer* board = tl::Layer::create();
  const tl::Size& tile = GameTile::getTileSize();
  board->setContentSize(tl::Size(tile.width * static_cast<float>(map.cols), tile.height * static_cast<float>(map.rows)));
  map.setBoard(board);
  for (GameTile* t : map.grid) {
    if (!t || t->getParent()) continue;
    t->createTileContent(map.rows);
    board->addChild(t, t->row + 1);
  }
  return board;
}
