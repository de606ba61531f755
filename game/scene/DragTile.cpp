/*
 * Runs one drag from touch to drop. An accepted touch shows the miniature and moves this node
 * along above the finger; each move redraws the preview on the board's cell frames; the end of the
 * touch places a copy of the piece if the cell allows it, and goHome() then clears up. The scene
 * supplies the board, the zoom and the piece counters, and dragging_ ties the handlers together:
 * moves and ends do nothing until a touch has been accepted.
 */
#include "game/scene/DragTile.h"
#include "game/data/WorldTables.h"
#include "game/grid/TileSpriteTag.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/scene/DragSlots.h"
#include "game/scene/MainScene.h"
#include "game/scene/PieceImage.h"

namespace {

constexpr float kLift = 0.55f;  // of a tile height: the piece rides above the finger so it stays in sight
constexpr float kGrowSeconds = 0.4f;
constexpr int kHighlightScheme = 35;
constexpr int kOddCellScheme = 32;
constexpr int kEvenCellScheme = 33;
constexpr std::uint8_t kPreviewOpacity = 120;

bool isCellFrame(const tl::Node* node) {
  return node->getTag() == TileSpriteTag::OddCell || node->getTag() == TileSpriteTag::EvenCell;
}

// Falls back to white when there is no current scheme.
tl::Color3B schemeColor(int slot) {
  const ColorScheme* scheme = GameDB::getInstance()->getCurrentColorSheme();
  return scheme ? (*scheme)[static_cast<std::size_t>(slot)] : tl::Color3B::WHITE;
}

tl::Color3B restingFrameColor(const tl::Node* frame) {
  return schemeColor(frame->getTag() == TileSpriteTag::OddCell ? kOddCellScheme : kEvenCellScheme);
}

// The borders count as inside, so a point exactly between two cells matches both.
bool within(const tl::Vec2& a, const tl::Vec2& b, float halfWidth, float halfHeight) {
  return std::fabs(a.x - b.x) <= halfWidth && std::fabs(a.y - b.y) <= halfHeight;
}

}  // namespace

DragTile* DragTile::create() {
  auto* tile = new DragTile();
  return tl::finishCreate(tile, tile->init());
}

// Drops the two references this node may hold: the listener, if onExit() has not already given it
// up, and the piece.
DragTile::~DragTile() {
  if (listener_) {
    tl::Director::getInstance().getEventDispatcher().removeEventListener(listener_);
    listener_->release();
  }
  if (data_) data_->release();
}

float DragTile::liftHeight() { return kLift * GameTile::getTileSize().height; }

bool DragTile::init() {
  if (!tl::Node::init()) return false;
  home_ = tl::Vec2(0.0f, 0.0f);
  listener_ = nullptr;
  return true;
}

void DragTile::onEnter() {
  tl::Node::onEnter();
  // One listener per stay in the scene: onExit() clears the pointer, so entering again registers a
  // fresh one.
  if (listener_) return;
  listener_ = tl::EventListenerTouchOneByOne::create();
  listener_->retain();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](tl::Touch* touch, tl::Event*) { return handleTouchBegan(touch); };
  listener_->onTouchMoved = [this](tl::Touch* touch, tl::Event*) { handleTouchMoved(touch); };
  listener_->onTouchEnded = [this](tl::Touch* touch, tl::Event*) { handleTouchEnded(touch); };
  // A cancelled touch takes the same path as a lifted finger, so it can place the piece too.
  listener_->onTouchCancelled = [this](tl::Touch* touch, tl::Event*) { handleTouchEnded(touch); };
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void DragTile::onExit() {
  tl::Node::onExit();
  if (!listener_) return;
  tl::Director::getInstance().getEventDispatcher().removeEventListener(listener_);
  listener_->release();
  listener_ = nullptr;
  // A drag cut short by leaving must not stay marked, or handleTouchBegan() would refuse every
  // later touch.
  dragging_ = false;
}

void DragTile::setTileData(GameTile* tile) {
  // Retained before the old piece is released, so passing the same piece again cannot free it in
  // between.
  if (tile) tile->retain();
  if (data_) data_->release();
  data_ = tile;
  if (!data_) return;
  // checkForEndPos() reads this flag on a piece already on the board to decide whether it may be
  // swapped out.
  data_->flagH = true;
  addMiniature();
}

void DragTile::addMiniature() {
  removeChildByTag(kMiniatureTag);
  tl::Node* miniature = createPieceMiniature(data_);
  miniature->setPosition(0.0f, 0.0f);
  // Hidden at rest; handleTouchBegan() shows it.
  miniature->setVisible(false);
  addChild(miniature, 0, kMiniatureTag);
}

void DragTile::updateMini() {
  MainScene* scene = MainScene::getSharedScene();
  if (!data_ || !scene) return;
  // The remainder keeps the kind and the multiple of 20 picks the tile set: id 48 with set 3
  // becomes 8 + 60 = 68.
  data_->setID(data_->tileID % 20 + 20 * scene->getMainTileSet());
  data_->assignToColor(35, 2);
  // The miniature was drawn from the old id, so it has to be built again.
  addMiniature();
}

bool DragTile::handleTouchBegan(tl::Touch* touch) {
  MainScene* scene = MainScene::getSharedScene();
  tl::Node* miniature = getChildByTag(kMiniatureTag);
  // Returning false leaves the touch unclaimed, and no move or end follows for it. The dragging_
  // test keeps a second finger from taking a piece already in the air.
  if (!touch || !scene || !data_ || !miniature || dragging_) return false;
  if (!scene->dragMenuAviable() || !traitsOfGameType(GameDB::getInstance()->getActiveGameType()).tray) return false;
  if (scene->getDragCounter(data_) <= 0) return false;
  const float zoom = scene->getCameraZoom();
  const tl::Size& tile = GameTile::getTileSize();
  const tl::Vec2 anchor = convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  // The touch area is one board cell at the current zoom, centred on this node, whatever size the
  // slot image has.
  if (!within(touch->getLocation(), anchor, tile.width * zoom / 2, tile.height * zoom / 2)) return false;

  dragging_ = true;
  miniature->stopAllActions();
  miniature->setScale(0.0f);
  miniature->setVisible(true);
  // Grows to the camera zoom so that the piece matches the size of the board's cells.
  miniature->runAction(tl::EaseBounceOut::create(tl::ScaleTo::create(kGrowSeconds, zoom)));
  followTouch(touch->getLocation());
  return true;
}

void DragTile::handleTouchMoved(tl::Touch* touch) {
  if (!touch || !dragging_) return;
  followTouch(touch->getLocation());
  updateHighlight();
}

void DragTile::handleTouchEnded(tl::Touch* touch) {
  if (!touch || !dragging_) return;
  // The location of the ending touch is not read: the piece drops where the last begin or move put
  // it.
  checkForEndPos();
}

void DragTile::followTouch(const tl::Vec2& location) {
  // The lift is added in world space and the sum converted afterwards, since setPosition() works
  // in the parent's space.
  const tl::Vec2 lifted = location + tl::Vec2(0.0f, liftHeight());
  setPosition(getParent() ? getParent()->convertToNodeSpace(lifted) : lifted);
}

void DragTile::updateHighlight() {
  MainScene* scene = MainScene::getSharedScene();
  GameMap* map = scene ? scene->getActiveMap() : nullptr;
  tl::Node* board = scene ? scene->getBoard() : nullptr;
  tl::Node* miniature = getChildByTag(kMiniatureTag);
  if (!map || !board || !miniature) return;
  miniature->setVisible(true);
  // Undoes the hiding done by the previous call before the targets are worked out again; otherwise
  // a piece would stay hidden after the drag had moved on.
  for (tl::Node* child : board->getChildren()) {
    if (!isCellFrame(child)) child->setVisible(true);
  }
  const float zoom = scene->getCameraZoom();
  const tl::Size& tile = GameTile::getTileSize();
  const tl::Vec2 anchor = convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  for (tl::Node* frame : board->getChildren()) {
    if (!isCellFrame(frame)) continue;
    const tl::Size& size = frame->getContentSize();
    const tl::Vec2 centre = frame->convertToWorldSpace(tl::Vec2(size.width / 2, size.height / 2));
    const int col = static_cast<int>(std::lround(frame->getPositionX() / tile.width));
    // Frames are placed from the bottom while map rows count from the top: with 8 rows, a frame
    // two tiles up is row 5.
    const int row = map->rows - 1 - static_cast<int>(std::lround(frame->getPositionY() / tile.height));
    GameTile* held = map->getTileAt(col, row);
    // A cell whose piece has gotHint set is not highlighted.
    const bool target =
        within(anchor, centre, tile.width * zoom / 2, tile.height * zoom / 2) && !(held && held->gotHint);
    if (!target) {
      frame->setColor(restingFrameColor(frame));
      frame->removeAllChildren();
      continue;
    }
    frame->setColor(schemeColor(kHighlightScheme));
    // While the same cell stays the target, its preview is kept rather than stacked anew on each
    // move.
    if (frame->getChildrenCount() == 0) {
      tl::Node* preview = createPiecePreview(data_, kPreviewOpacity);
      preview->setPosition((size.width - 4) / 2 - 1, (size.height - 4) / 2 - 1);
      // Cancels the frame's own scale, which the preview inherits as its child. A frame scaled 2
      // by 0.5 gives factors 0.5 and 2, and an odd dir swaps them to 2 and 0.5.
      const float sx = frame->getScaleX() != 0 ? 1.0f / frame->getScaleX() : 1.0f;
      const float sy = frame->getScaleY() != 0 ? 1.0f / frame->getScaleY() : 1.0f;
      const bool turned = data_->dir % 2 == 1;
      preview->setScale(turned ? sy : sx, turned ? sx : sy);
      frame->addChild(preview);
    }
    // The preview takes the place of both the piece on the cell and the one under the finger, so
    // both are hidden while it shows.
    if (held) held->setVisible(false);
    miniature->setVisible(false);
  }
}

// Covers the whole board, so it needs no record of which cells were lit or which pieces were
// hidden.
void DragTile::resetHighlight() {
  MainScene* scene = MainScene::getSharedScene();
  tl::Node* board = scene ? scene->getBoard() : nullptr;
  if (!board) return;
  for (tl::Node* child : board->getChildren()) {
    if (isCellFrame(child)) {
      child->setColor(restingFrameColor(child));
      child->removeAllChildren();
    } else {
      child->setVisible(true);
    }
  }
}

void DragTile::checkForEndPos() {
  MainScene* scene = MainScene::getSharedScene();
  GameMap* map = scene ? scene->getActiveMap() : nullptr;
  tl::Node* board = scene ? scene->getBoard() : nullptr;
  if (map && board && data_) {
    // This node already rides above the finger, so the cell is the one under the piece, not under
    // the fingertip.
    const tl::Vec2 anchor = convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
    const tl::Vec2 origin = board->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
    const GridCell cell = cellUnderPiece(anchor, origin, scene->getCameraZoom(), GameTile::getTileSize(), map->rows);
    if (map->isInside(cell.col, cell.row)) {
      GameTile* held = map->getTileAt(cell.col, cell.row);
      // Only an empty cell or one holding a tray piece accepts the drop. On others no counter
      // changes and the piece just goes home.
      if (!held || held->flagH) {
        if (held) {
          // The piece already there goes back to its slot: the drop swaps the two.
          // Counted before it leaves the board: leaving turns it back to its file direction.
          held->retain();
          scene->returnDragData(held);
          // The reference taken above keeps the piece alive through both removals.
          map->removeTileFromGrid(held);
          held->removeFromParent();
          held->release();
        }
        // The board gets a new tile made from data_, which stays here for the next drag.
        if (GameTile* placed = GameTile::create(data_)) {
          placed->setMap(map);
          placed->col = cell.col;
          placed->row = cell.row;
          // This call gets the row counted from the bottom, while placed->row counts from the top:
          // with 8 rows, row 5 is passed as 2.
          map->setGameTileAt(placed, cell.col, map->rows - 1 - cell.row);
          GameDB::getInstance()->playSE(SoundEffect::PlacePipe);
          scene->onTileUpdated(placed);
          scene->useDragData(placed);
        }
        // Also runs when no tile could be created, because a returned piece may already have
        // changed a count.
        scene->updateDragCounterLabel();
      }
    }
  }
  // Reached whether or not a piece was placed, so a refused drop also ends the drag.
  goHome();
}

void DragTile::goHome() {
  dragging_ = false;
  if (tl::Node* miniature = getChildByTag(kMiniatureTag)) {
    // A quick tap can end the drag before the growth is over; the action must not go on at rest.
    miniature->stopAllActions();
    miniature->setVisible(false);
  }
  setPosition(home_);
  // Brings back the board pieces that updateHighlight() hid and removes its previews.
  resetHighlight();
}
