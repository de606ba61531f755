// The tile's own touch handling: taps that turn a tile or send it back to the tray, and slides into empty
// neighbouring cells.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/SlideRules.h"
#include "game/grid/TileSceneDelegate.h"

namespace {

constexpr float kSnapSeconds = 0.075f;

bool inSlideWorld() { return GridWorlds::isSlideWorld(GridContext::current().activeWorldID()); }

// A neighbouring cell a slide may enter: on the board and empty.
bool isFreeCell(const GameMap* map, int col, int row) {
  // The bounds check comes first so that getTileAt is asked only about cells on the board; without
  // a map every neighbour counts as blocked.
  return map && map->isInside(col, row) && map->getTileAt(col, row) == nullptr;
}

}  // namespace

void GameTile::onEnter() {
  tl::Layer::onEnter();
  if (touchListener || gotHint || GridWorlds::isBlocksWorld(GridContext::current().activeWorldID())) return;
  addTouchListener();
}

// Leaving the scene strips the sprites, the listener and the overlay colour, so the tile needs
// createTileContent again before it can be shown on another board.
void GameTile::onExit() {
  tl::Layer::onExit();
  removeAllChildren();
  removeTouchListener();
  restoreLoadDir();
  overlayColor = 0;
}

void GameTile::addTouchListener() {
  if (touchListener) return;
  auto* listener = tl::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](tl::Touch* touch, tl::Event*) { return handleTouchBegan(touch); };
  listener->onTouchMoved = [this](tl::Touch* touch, tl::Event*) { handleTouchMoved(touch); };
  listener->onTouchEnded = [this](tl::Touch* touch, tl::Event*) { handleTouchEnded(touch); };
  listener->onTouchCancelled = [this](tl::Touch* touch, tl::Event*) { handleTouchEnded(touch); };
  // The tile keeps a raw pointer, so it holds its own reference; removeTouchListener gives it
  // back. The callbacks capture this, which is why onExit must unregister them.
  listener->retain();
  touchListener = listener;
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void GameTile::removeTouchListener() {
  if (!touchListener) return;
  tl::EventListenerTouchOneByOne* listener = touchListener;
  touchListener = nullptr;
  tl::Director::getInstance().getEventDispatcher().removeEventListener(listener);
  listener->release();
}

bool GameTile::handleTouchBegan(tl::Touch* touch) {
  TileSceneDelegate* scene = TileSceneDelegate::current();
  if (!touch || gotHint || !scene || !scene->tileEnabled(this)) return false;
  const float zoom = scene->getCameraZoom();
  const tl::Vec2 centre = convertToWorldSpaceAR(tl::Vec2(0.0f, 0.0f));
  const tl::Vec2 offset = touch->getLocation() - centre;
  const tl::Size& size = getTileSize();
  // The touch is in world space, so half the tile is scaled by the camera zoom: an 80-unit tile at
  // zoom 0.5 accepts touches up to 20 units from its centre.
  if (std::fabs(offset.x) > zoom * size.width / 2 || std::fabs(offset.y) > zoom * size.height / 2) return false;
  if (!inSlideWorld()) {
    // Outside slide worlds the tile acts on touch-down; the later move and end events do nothing.
    itemTouched();
    return true;
  }
  // The axis is shared through the context, so every new gesture has to clear the lock left by the
  // last one.
  GridContext::current().setSlideAxis(0);
  return !isEndTile();
}

void GameTile::handleTouchMoved(tl::Touch* touch) {
  if (touch && inSlideWorld()) followSlide(touch);
}

void GameTile::handleTouchEnded(tl::Touch* touch) {
  if (touch && inSlideWorld()) slideTouchEnded(touch);
}

void GameTile::itemTouched() {
  TileSceneDelegate* scene = TileSceneDelegate::current();
  if (traitsOfGameType(GridContext::current().activeGameType()).tray) {
    // The tile leaves the board inside its own touch callback: keep it alive until the frame ends.
    retain();
    // Leaves the grid first, so the scene's update already sees the cell empty.
    if (map) map->removeTileFromGrid(this);
    if (scene) {
      scene->returnDragData(this);
      scene->onTileUpdated(nullptr);
      scene->updateDragCounterLabel();
    }
    removeFromParent();
    // Balances the retain above, but only later, once this callback has returned.
    autorelease();
    return;
  }
  int next = 0;
  switch (possibleRotationNumber()) {
    case 2: next = (dir + 1) % 2; break;
    case 1: next = 0; break;
    default: next = (dir + 1) % 4; break;
  }
  // The remainder keeps the sign of a negative dir: -2 with four poses gives -1, which becomes 3.
  if (next < 0) next += possibleRotationNumber();
  moveDir(next);
  if (TileSceneDelegate* after = TileSceneDelegate::current()) after->onTileTouched(this);
}

void GameTile::followSlide(tl::Touch* touch) {
  stopAllActions();
  GridContext& context = GridContext::current();
  const tl::Vec2 drag = touch->getLocation() - touch->getStartLocation();
  const tl::Size& size = getTileSize();
  int axis = context.slideAxis();
  if (axis == 0) {
    axis = std::fabs(drag.x) > std::fabs(drag.y) ? 1 : 2;
    // Until the drag reaches half a tile width the axis is chosen afresh on each move; beyond that
    // it stays locked, so a curving finger cannot pull the tile diagonally.
    if (std::hypot(drag.x, drag.y) >= size.width / 2) context.setSlideAxis(axis);
  }
  tl::Vec2 offset(0.0f, 0.0f);
  if (axis == 1) {
    offset.x = slideFollowOffset(drag.x, size.width, isFreeCell(map, col - 1, row), isFreeCell(map, col + 1, row));
  } else {
    // Screen up is positive; rows grow downward.
    offset.y = slideFollowOffset(drag.y, size.height, isFreeCell(map, col, row + 1), isFreeCell(map, col, row - 1));
  }
  // Without a map the tile is treated as standing in the bottom row, which puts its y at half a
  // tile.
  const int rows = map ? map->rows : row + 1;
  setPosition(cellCentre(col, row, rows) + offset);
}

void GameTile::slideTouchEnded(tl::Touch* touch) {
  if (!touch) return;
  const tl::Vec2 drag = touch->getLocation() - touch->getStartLocation();
  const tl::Size& size = getTileSize();
  const int oldCol = col;
  const int oldRow = row;
  if (std::fabs(drag.x) > std::fabs(drag.y)) {
    col += slideReleaseStep(drag.x / size.width, isFreeCell(map, col - 1, row), isFreeCell(map, col + 1, row), false);
  } else {
    // The drag is measured in tiles and negated because rows grow downward: 60 units up on an
    // 80-unit tile is -0.75, towards row - 1. Hence the cell above is passed first.
    row += slideReleaseStep(-drag.y / size.height, isFreeCell(map, col, row - 1), isFreeCell(map, col, row + 1), true);
  }
  if (map && map->moveTileToNewPosition(this, oldCol, oldRow, col, row)) {
    if (TileSceneDelegate* scene = TileSceneDelegate::current()) scene->onTileUpdated(nullptr);
    GridContext::current().playSound(SoundEffect::PlacePipe);
  } else {
    // The cell was changed before the map agreed to the move, so a refusal must put both values
    // back, or the tile would disagree with the grid.
    col = oldCol;
    row = oldRow;
  }
  stopAllActions();
  const tl::Vec2 target = cellCentre(col, row, map ? map->rows : row + 1);
  // A tile outside a running scene would not advance an action, so it is placed at once.
  if (isRunning()) {
    runAction(tl::MoveTo::create(kSnapSeconds, target));
  } else {
    setPosition(target);
  }
}
