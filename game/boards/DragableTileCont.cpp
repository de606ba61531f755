/*
 * Carries a piece through pick-up, drag, drop and return, driven by touch events. The tiles have
 * to be added before finishPrepare, which derives the bounding box that the hit tests, the drag
 * offset and the landing cell use. A pick-up sets dragging_, a successful drop swaps it for
 * placed_ plus the landing cell, and a piece with neither flag belongs to the tray. The tiles keep
 * their level cells throughout, and a place on the board is expressed as an offset (dx, dy) from
 * them. While the piece is placed, the board shows its own copies, and the hidden drag picture
 * stays behind as the touch area.
 */
#include "game/boards/DragableTileCont.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "game/boards/DaDMap.h"
#include "game/data/SoundEffect.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/TileSceneDelegate.h"

namespace {

constexpr float kStartScale = 0.3f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kBackSeconds = 0.175f;
constexpr float kTapBackDelay = 0.1f;
// A touch that moved no further than this from where it started is a tap, not a drop.
constexpr float kTapDistance = 10.0f;

// Start value for the search for the smallest column and row, so it has to be larger than any
// column or row of a level.
constexpr int kEmptyStart = 99;

}  // namespace

DragableTileCont* DragableTileCont::createCont() {
  auto* piece = new DragableTileCont();
  if (!piece->init()) {
    delete piece;
    return nullptr;
  }
  return piece;
}

// onExit normally drops the listener already; this covers a piece destroyed with one still
// registered. The tile releases pair with the retain in addTile.
DragableTileCont::~DragableTileCont() {
  if (touchListener_) {
    tl::Director::getInstance().getEventDispatcher().removeEventListener(touchListener_);
    touchListener_->release();
    touchListener_ = nullptr;
  }
  for (GameTile* tile : tiles_) tile->release();
}

bool DragableTileCont::init() {
  if (!tl::Node::init()) return false;
  dragPicture_ = tl::Node::create();
  previewPicture_ = tl::Node::create();
  shadowPicture_ = tl::Node::create();
  if (!dragPicture_ || !previewPicture_ || !shadowPicture_) return false;
  dragPicture_->setScale(kStartScale);
  dragPicture_->setVisible(false);
  previewPicture_->setScale(kStartScale);
  shadowPicture_->setScale(kStartScale);
  addChild(dragPicture_, 1);
  addChild(previewPicture_, 2);
  addChild(shadowPicture_, 0);
  return true;
}

void DragableTileCont::onEnter() {
  tl::Node::onEnter();
  // A hinted piece is locked, so entering the scene again must not give it a new listener.
  if (!hinted_) addTouchListener();
}

void DragableTileCont::onExit() {
  removeTouchControlls();
  tl::Node::onExit();
}

void DragableTileCont::addTouchListener() {
  if (touchListener_) return;
  auto* listener = tl::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](tl::Touch* touch, tl::Event*) { return handleTouchBegan(touch); };
  listener->onTouchMoved = [this](tl::Touch* touch, tl::Event*) { handleTouchMoved(touch); };
  listener->onTouchEnded = [this](tl::Touch* touch, tl::Event*) { endDrag(touch); };
  listener->onTouchCancelled = [this](tl::Touch* touch, tl::Event*) { endDrag(touch); };
  listener->retain();
  touchListener_ = listener;
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void DragableTileCont::removeTouchControlls() {
  if (!touchListener_) return;
  tl::EventListenerTouchOneByOne* listener = touchListener_;
  touchListener_ = nullptr;
  tl::Director::getInstance().getEventDispatcher().removeEventListener(listener);
  listener->release();
}

void DragableTileCont::addTile(GameTile* tile) {
  if (!tile) return;
  tile->retain();
  tiles_.push_back(tile);
}

// Rows count downwards while node positions count upwards, so rows are flipped inside the box.
// Example: tiles at (3,2), (4,2) and (4,3) give origin (3,2) and a box of 2 x 2. Tile (3,2) then
// sits 0.5 cells across and 1.5 cells up, tile (4,3) 1.5 cells across and 0.5 cells up.
void DragableTileCont::finishPrepare() {
  int minCol = kEmptyStart, minRow = kEmptyStart, maxCol = -1, maxRow = -1;
  for (const GameTile* tile : tiles_) {
    minCol = std::min(minCol, tile->col);
    minRow = std::min(minRow, tile->row);
    maxCol = std::max(maxCol, tile->col);
    maxRow = std::max(maxRow, tile->row);
  }
  originCol_ = minCol;
  originRow_ = minRow;
  // An empty piece has no box (and takes no touches).
  sizeCols_ = tiles_.empty() ? 0 : maxCol - minCol + 1;
  sizeRows_ = tiles_.empty() ? 0 : maxRow - minRow + 1;
  const tl::Size& cell = GameTile::getTileSize();
  for (GameTile* tile : tiles_) {
    const tl::Vec2 at(std::floor((static_cast<float>(tile->col - originCol_) + 0.5f) * cell.width),
                      std::floor((static_cast<float>(originRow_ + sizeRows_ - 1 - tile->row) + 0.5f) * cell.height));
    if (tl::Node* node = tile->getBlocksTileContent()) {
      node->setPosition(at);
      dragPicture_->addChild(node);
    }
    if (tl::Node* node = tile->getBlocksPreviewTileContent()) {
      node->setPosition(at);
      previewPicture_->addChild(node);
    }
    if (tl::Node* node = tile->getShadowTileContent(0, true)) {
      node->setPosition(at);
      shadowPicture_->addChild(node);
    }
  }
}

void DragableTileCont::setBaseScale(float scale) {
  baseScale_ = scale;
  // A piece in the hand or on the board keeps its drag scale. It takes the new tray scale later,
  // when backToTray reads it from the slot outline.
  if (!placed_ && !dragging_) dragPicture_->setScale(scale);
  previewPicture_->setScale(scale);
  shadowPicture_->setScale(scale);
}

// The pictures are emptied first because finishPrepare only adds nodes and would otherwise double
// them. Scale, position and visibility belong to the three parent nodes, so a theme change during
// a drag leaves them as they are.
void DragableTileCont::onColorUpdate() {
  dragPicture_->removeAllChildren();
  previewPicture_->removeAllChildren();
  shadowPicture_->removeAllChildren();
  finishPrepare();
}

tl::Sprite* DragableTileCont::getRenderNodeSprite() {
  tl::Node* container = board_ ? board_->getMapContainer() : nullptr;
  if (!container || tiles_.empty()) return nullptr;
  // One board cell in world space: the board may be scaled down to fit the screen.
  const tl::Size& cell = GameTile::getTileSize();
  const tl::Vec2 o = container->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  const tl::Vec2 corner = container->convertToWorldSpace(tl::Vec2(cell.width, cell.height));
  // The distance between two converted points includes the scaling of every parent. With cells of
  // 100 on a board shown at half size, w is 50, and a piece of 3 x 2 cells gets a texture of 150 x
  // 100.
  const float w = std::fabs(corner.x - o.x);
  const float h = std::fabs(corner.y - o.y);
  const int width = static_cast<int>(std::ceil(w * static_cast<float>(sizeCols_)));
  const int height = static_cast<int>(std::ceil(h * static_cast<float>(sizeRows_)));
  tl::RenderTexture* target = tl::RenderTexture::create(width, height);
  if (!target || cell.width <= 0.0f || cell.height <= 0.0f) return nullptr;
  tl::Node* picture = tl::Node::create();
  // The negative vertical scale, together with the position at the full height, does the flip: the
  // piece's bottom edge lands on the texture's top edge and the picture still fills the texture
  // exactly.
  picture->setScale(w / cell.width, -h / cell.height);
  picture->setPosition(0.0f, static_cast<float>(height));
  for (GameTile* tile : tiles_) {
    tl::Node* node = tile->getBlocksTileContent();
    if (!node) continue;
    node->setPosition(std::floor((static_cast<float>(tile->col - originCol_) + 0.5f) * cell.width),
                      std::floor((static_cast<float>(originRow_ + sizeRows_ - 1 - tile->row) + 0.5f) * cell.height));
    picture->addChild(node);
  }
  target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
  target->render(picture);
  target->end();
  tl::Sprite* sprite = tl::Sprite::createWithTexture(target->getTexture());
  // Drawing onto a transparent target leaves colours already multiplied by their alpha. Normal
  // blending would multiply them again and darken soft edges.
  if (sprite) sprite->setBlendFunc(tl::BlendFunc::ALPHA_PREMULTIPLIED);
  return sprite;
}

// --- Touches -----------------------------------------------------------------------------------------------

tl::Vec2 DragableTileCont::dragOriginFor(const tl::Vec2& world) const {
  // The piece is centred across the touch and its bottom edge sits a third of a cell above it, so
  // the finger does not cover it. With cells of 100 and three columns, a touch at x = 200 puts the
  // left edge at 50.
  const tl::Size& cell = GameTile::getTileSize();
  const tl::Vec2 local = convertToNodeSpace(world);
  return tl::Vec2(local.x - static_cast<float>(sizeCols_) * cell.width / 2.0f, local.y + cell.height / 3.0f);
}

// Returning true claims the touch, and the listener swallows it. Every refusal comes before the
// first change of state, so a rejected touch leaves the piece as it was.
bool DragableTileCont::handleTouchBegan(tl::Touch* touch) {
  TileSceneDelegate* scene = TileSceneDelegate::current();
  if (!touch || !board_ || !scene || !scene->dragMenuAviable() || hinted_ || tiles_.empty()) return false;
  // The piece's box in the drag picture's space: on the board exactly, in the tray with a cell of margin.
  const tl::Size& cell = GameTile::getTileSize();
  const tl::Vec2 local = dragPicture_->convertToNodeSpace(touch->getLocation());
  const float margin = placed_ ? 0.0f : 1.0f;
  // The limits are in unscaled cells of the drag picture, whatever the tray scale. With cells of
  // 100, a 2 x 1 piece takes x from -100 to 300 in the tray but from 0 to 200 on the board.
  const float left = -margin * cell.width;
  const float bottom = -margin * cell.height;
  const float right = (static_cast<float>(sizeCols_) + margin) * cell.width;
  const float top = (static_cast<float>(sizeRows_) + margin) * cell.height;
  if (local.x < left || local.x > right || local.y < bottom || local.y > top) return false;
  // The margins of neighbouring tray pieces overlap the pieces themselves: a touch on another piece's picture
  // belongs to that piece.
  if (!placed_ && board_->trayPieceAt(touch->getLocation(), this)) return false;
  if (!scene->ftAllowTile(tiles_.front())) return false;
  if (placed_) {
    // The bounding box of an L-shaped piece also covers cells that are not its own, so the touch
    // must hit a placed tile. This has to run before removeFromBoard, which clears the placed
    // tiles it looks up.
    if (!touchedPlacedTiles(touch)) return false;
    dragPicture_->stopAllActions();
    removeFromBoard(false);
  } else {
    dragPicture_->stopAllActions();
    dragPicture_->runAction(tl::EaseElasticOut::create(tl::ScaleTo::create(kGrowSeconds, 1.0f), kElasticPeriod));
  }
  // dragging_ and placed_ are never both set: a placed piece has just left the board through
  // removeFromBoard.
  dragging_ = true;
  dragPicture_->setVisible(true);
  previewPicture_->setVisible(false);
  dragPicture_->setPosition(dragOriginFor(touch->getLocation()));
  return true;
}

void DragableTileCont::handleTouchMoved(tl::Touch* touch) {
  if (!touch || !dragging_) return;
  // The picture moves first, because checkHighlight derives the landing cell from its position.
  dragPicture_->setPosition(dragOriginFor(touch->getLocation()));
  checkHighlight();
}

bool DragableTileCont::trayBoxContains(const tl::Vec2& world) const {
  if (placed_ || dragging_ || tiles_.empty()) return false;
  const tl::Size& cell = GameTile::getTileSize();
  const tl::Vec2 local = dragPicture_->convertToNodeSpace(world);
  return local.x >= 0.0f && local.y >= 0.0f && local.x <= static_cast<float>(sizeCols_) * cell.width &&
         local.y <= static_cast<float>(sizeRows_) * cell.height;
}

bool DragableTileCont::touchedPlacedTiles(tl::Touch* touch) const {
  tl::Node* container = board_ ? board_->getMapContainer() : nullptr;
  if (!touch || !container || !placed_) return false;
  const tl::Size& cell = GameTile::getTileSize();
  const tl::Vec2 o = container->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  const tl::Vec2 corner = container->convertToWorldSpace(tl::Vec2(cell.width, cell.height));
  const float halfW = std::fabs(corner.x - o.x) / 2.0f;
  const float halfH = std::fabs(corner.y - o.y) / 2.0f;
  const tl::Vec2 at = touch->getLocation();
  // Offset from the tiles' level cells to where they lie now. A piece with origin (3,2) placed at
  // (1,0) has dx = dy = -2, so its tile (4,3) is looked up at (2,1).
  const int dx = placedCol_ - originCol_;
  const int dy = placedRow_ - originRow_;
  for (GameTile* tile : tiles_) {
    const GameTile* placed = board_->getPlacedAt(board_->xyToIdx(tile->col + dx, tile->row + dy));
    if (!placed) continue;
    const tl::Vec2 p = container->convertToWorldSpace(placed->getPosition());
    if (std::fabs(at.x - p.x) <= halfW && std::fabs(at.y - p.y) <= halfH) return true;
  }
  return false;
}

// Rounds the picture's corner to the nearest cell, so the piece snaps within half a cell either
// way. The result is not clamped: a picture well left of the board gives a negative column.
// Without a container or with a zero cell size it stays (0, 0).
void DragableTileCont::landingCell(int& col, int& row) const {
  col = 0;
  row = 0;
  tl::Node* container = board_ ? board_->getMapContainer() : nullptr;
  if (!container) return;
  const tl::Size& cell = GameTile::getTileSize();
  const tl::Vec2 o = container->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  const tl::Vec2 corner = container->convertToWorldSpace(tl::Vec2(cell.width, cell.height));
  const float w = corner.x - o.x;
  const float h = corner.y - o.y;
  if (w == 0.0f || h == 0.0f) return;
  const tl::Vec2 d = convertToWorldSpace(dragPicture_->getPosition());
  col = static_cast<int>(std::lround((d.x - o.x) / w));
  // The corner is the box's bottom, but the result is its top row. On 8 rows, a piece two rows
  // tall whose bottom is 3 cells up gives 8 - 3 - 2 = 3.
  row = board_->rowCount() - static_cast<int>(std::lround((d.y - o.y) / h)) - sizeRows_;
}

void DragableTileCont::checkHighlight() {
  if (!board_) return;
  int col = 0, row = 0;
  landingCell(col, row);
  const int dx = col - originCol_;
  const int dy = row - originRow_;
  board_->highlight(tiles_, dx, dy, board_->canPlaceSet(tiles_, dx, dy) ? 1 : 2);
}

// Handles both lift and cancel, so a cancelled drag can also place the piece.
void DragableTileCont::endDrag(tl::Touch* touch) {
  if (!board_ || !dragging_) return;
  board_->highlight(tiles_, 0, 0, 0);
  dragging_ = false;
  const tl::Vec2 moved = touch ? touch->getLocation() - touch->getStartLocation() : tl::Vec2(0.0f, 0.0f);
  // Compares start and end points, not the path travelled: a move of (6, 8) has length 10 and
  // still counts as a tap. Since the pick-up already took a placed piece off the board, tapping
  // one sends it back to the tray. A null touch counts as no movement.
  if (std::sqrt(moved.x * moved.x + moved.y * moved.y) <= kTapDistance) {
    backToTray(kTapBackDelay);
    return;
  }
  int col = 0, row = 0;
  landingCell(col, row);
  const int dx = col - originCol_;
  const int dy = row - originRow_;
  if (!board_->canPlaceSet(tiles_, dx, dy)) {
    backToTray(0.0f);
    return;
  }
  GridContext::current().playSound(SoundEffect::PlacePipe);
  placed_ = true;
  // removeFromBoard and touchedPlacedTiles rebuild the placement offset from this cell, so it must
  // match the one handed to placeSetAt.
  placedCol_ = col;
  placedRow_ = row;
  // The grow-on-pickup may still run; a later pick-up from the board starts from board scale.
  dragPicture_->stopAllActions();
  dragPicture_->setScale(1.0f);
  dragPicture_->setVisible(false);
  board_->placeSetAt(tiles_, dx, dy, false);
  board_->pushUsage(getTag());
  // Although hidden, the picture is parked over the copies at board scale, because
  // handleTouchBegan measures the next touch in its space.
  dragPicture_->setPosition(boardPlaceFor(col, row));
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) {
    scene->onTileTouched(nullptr);
    scene->onTileUpdated(nullptr);
  }
}

// Reverse of landingCell: top row 3 of 8 with a box two rows tall gives a bottom edge 3 cells up.
tl::Vec2 DragableTileCont::boardPlaceFor(int col, int row) const {
  tl::Node* container = board_ ? board_->getMapContainer() : nullptr;
  if (!container) return tl::Vec2(0.0f, 0.0f);
  const tl::Size& cell = GameTile::getTileSize();
  const tl::Vec2 place(cell.width * static_cast<float>(col),
                       static_cast<float>(board_->rowCount() - row - sizeRows_) * cell.height);
  return convertToNodeSpace(container->convertToWorldSpace(place));
}

// The preview reappears only after the drag picture has shrunk, reached its slot and been hidden,
// so the two are not shown together. A new pick-up during the glide stops the whole sequence,
// including the step that would bring the preview back.
void DragableTileCont::backToTray(float delay) {
  tl::Node* preview = previewPicture_;
  dragPicture_->stopAllActions();
  dragPicture_->runAction(tl::Sequence::create({
      tl::DelayTime::create(delay),
      tl::Spawn::create({tl::ScaleTo::create(kBackSeconds, shadowPicture_->getScaleX()),
                         tl::MoveTo::create(kBackSeconds, tl::Vec2(0.0f, 0.0f))}),
      tl::Hide::create(),
      tl::CallFunc::create([preview] { preview->setVisible(true); }),
  }));
}

// The caller picks what follows: false leaves the picture where it is for a drag that takes over,
// true sends it to the tray, even if the piece was not placed.
void DragableTileCont::removeFromBoard(bool animate) {
  if (placed_ && board_) {
    board_->removePlacedSet(tiles_, placedCol_ - originCol_, placedRow_ - originRow_);
    dragPicture_->setVisible(true);
    placed_ = false;
    if (TileSceneDelegate* scene = TileSceneDelegate::current()) scene->onTileUpdated(nullptr);
  }
  if (animate) backToTray(0.0f);
}

void DragableTileCont::autoPlace() {
  // A piece already on the board is left untouched, so a wrongly placed one has to be taken off
  // before it can be hinted.
  if (placed_ || !board_) return;
  hinted_ = true;
  placed_ = true;
  dragging_ = false;
  placedCol_ = originCol_;
  placedRow_ = originRow_;
  dragPicture_->stopAllActions();
  dragPicture_->setVisible(false);
  // The tiles' own cells are the solution, hence the zero offset. The piece's number is not pushed
  // on the usage stack here.
  board_->placeSetAt(tiles_, 0, 0, true);
  previewPicture_->setVisible(false);
  dragPicture_->setScale(1.0f);
  dragPicture_->setPosition(boardPlaceFor(originCol_, originRow_));
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) {
    scene->onTileTouched(nullptr);
    scene->onTileUpdated(nullptr);
  }
  removeTouchControlls();
}
