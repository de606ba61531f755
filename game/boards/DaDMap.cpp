/*
 * Runs a board on which pieces made of several tiles move between a tray and the grid.
 * finalizeCreate records the map's numbered tiles in targetGrid_ and groups them by piece number
 * into children of tray_, which onBannerChanged scales and lays out. placeSetAt puts copies of a
 * piece's tiles into placedGrid_ and removePlacedSet takes them out; the solved test and the hints
 * read that grid. Both grids share the index from xyToIdx and hold their own reference on each
 * tile, so a tile is retained on the way in and released on the way out.
 */
#include "game/boards/DaDMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "game/boards/DragableTileCont.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridLook.h"
#include "game/grid/TileSceneDelegate.h"
#include "game/grid/TileTables.h"

namespace {

constexpr int kHighlightOpacity = 50;
constexpr int kMaxPiecesPerTrayRow = 6;
constexpr int kOutlineDotTag = 1;

tl::Size visibleSize() { return tl::Director::getInstance().getVisibleSize(); }

// Sides on which the game's piece for a set of open sides carries ports.
int portSides(int mask) {
  const TileTables::MaskPose pose = TileTables::poseForMask(mask);
  const bool variant = TileTables::usesFourWayShape3(GridContext::current().activeWorldID());
  int sides = 0;
  for (int s = 0; s < 4; ++s) {
    // Bit s stands for side s, so ports on sides 0 and 2 give 1 + 4 = 5.
    if (TileTables::turnedPortKey(pose.shape, pose.dir, s, variant) != TileTables::kNoPort) sides |= 1 << s;
  }
  return sides;
}

}  // namespace

const tl::Color3B DaDMap::kFitColor(54, 117, 169);
const tl::Color3B DaDMap::kNoFitColor(169, 77, 54);

DaDMap* DaDMap::create() {
  auto* board = new DaDMap();
  return tl::finishCreate(board, board->init());
}

DaDMap::~DaDMap() { clearGrids(); }

// Leaves null slots behind, so a second call releases nothing twice.
void DaDMap::clearGrids() {
  for (GameTile*& tile : placedGrid_) {
    if (tile) tile->release();
    tile = nullptr;
  }
  for (GameTile*& tile : targetGrid_) {
    if (tile) tile->release();
    tile = nullptr;
  }
}

// The number sits above the lowest two bits of markValue: 23 / 4 gives piece 5. It wraps at 256,
// and 0 means the tile belongs to no piece.
int DaDMap::pieceNumberOf(const GameTile* tile) { return tile ? (tile->markValue / 4) % 256 : 0; }

int DaDMap::columns() const { return map_ ? map_->cols : 0; }

int DaDMap::rowCount() const { return map_ ? map_->rows : 0; }

// Cells are numbered row by row: with 6 columns, column 2 of row 3 is 2 + 3 * 6 = 20. The column
// check matters because column 6 of row 3 would otherwise become 24, the first cell of row 4.
int DaDMap::xyToIdx(int col, int row) const {
  if (!map_ || col < 0 || row < 0 || col >= map_->cols || row >= map_->rows) return -1;
  return col + row * map_->cols;
}

// Accepts the -1 of xyToIdx and answers null for it, as getPlacedAt does, so callers may pass an
// index on unchecked.
GameTile* DaDMap::getTargetAt(int index) const {
  return index >= 0 && index < static_cast<int>(targetGrid_.size()) ? targetGrid_[static_cast<size_t>(index)] : nullptr;
}

GameTile* DaDMap::getPlacedAt(int index) const {
  return index >= 0 && index < static_cast<int>(placedGrid_.size()) ? placedGrid_[static_cast<size_t>(index)] : nullptr;
}

// The container lies two levels down, and both levels carry the same tag: the holder under the
// board, then the container inside it.
tl::Node* DaDMap::getMapContainer() {
  tl::Node* holder = getChildByTag(kContainerTag);
  return holder ? holder->getChildByTag(kContainerTag) : nullptr;
}

// Follows the tray's child order, so the shuffle in finalizeCreate also decides the layout and
// which piece a hint picks first.
std::vector<DragableTileCont*> DaDMap::getPieces() const {
  std::vector<DragableTileCont*> pieces;
  if (!tray_) return pieces;
  for (tl::Node* child : tray_->getChildren()) {
    if (auto* piece = dynamic_cast<DragableTileCont*>(child)) pieces.push_back(piece);
  }
  return pieces;
}

DragableTileCont* DaDMap::getPiece(int number) const {
  return tray_ ? dynamic_cast<DragableTileCont*>(tray_->getChildByTag(number)) : nullptr;
}

DragableTileCont* DaDMap::trayPieceAt(const tl::Vec2& world, const DragableTileCont* except) const {
  for (DragableTileCont* piece : getPieces()) {
    if (piece != except && piece->trayBoxContains(world)) return piece;
  }
  return nullptr;
}

// --- Building ----------------------------------------------------------------------------------------------

void DaDMap::finalizeCreate() {
  lastHighlightX_ = -1;
  lastHighlightY_ = -1;
  highlightLayer_ = tl::Node::create();
  tray_ = tl::Node::create();
  // The map must be set before this point; without it nothing is built.
  if (!highlightLayer_ || !tray_ || !map_) return;
  // Drawn above the tray. Both nodes carry kLayerTag, so the tag cannot tell them apart and the
  // member pointers are used instead.
  addChild(highlightLayer_, 3, kLayerTag);
  setContentSize(visibleSize());
  addChild(tray_, 2, kLayerTag);
  // Must come before the assign calls, which would overwrite old pointers without releasing them.
  clearGrids();
  const size_t cells = static_cast<size_t>(std::max(0, map_->cols * map_->rows));
  targetGrid_.assign(cells, nullptr);
  placedGrid_.assign(cells, nullptr);

  const tl::Size& cell = GameTile::getTileSize();
  const int rows = map_->rows;
  for (GameTile* tile : map_->tiles) {
    const int number = pieceNumberOf(tile);
    const int index = xyToIdx(tile->col, tile->row);
    // Tiles without a piece number get no square and no target, so isSolved does not ask for them
    // to be covered.
    if (number == 0 || index < 0) continue;
    if (tl::Sprite* square = tl::Sprite::createWithSpriteFrameName("lineBlocksLine.png")) {
      const tl::Size natural = square->getContentSize();
      if (natural.width > 0 && natural.height > 0) {
        square->setScale(cell.width / natural.width, cell.height / natural.height);
      }
      square->setOpacity(kHighlightOpacity);
      square->setVisible(false);
      // Map rows count from the top while y grows upward, so the row is flipped: with 8 rows, row
      // 0 is centred 7.5 cells up.
      square->setPosition((static_cast<float>(tile->col) + 0.5f) * cell.width,
                          (static_cast<float>(rows - tile->row - 1) + 0.5f) * cell.height);
      // The cell index serves as the tag by which highlight finds the square.
      highlightLayer_->addChild(square, 0, index);
    }
    // Two tiles claiming one cell: the first keeps it, so the grid never holds a reference twice.
    if (!targetGrid_[static_cast<size_t>(index)]) {
      tile->retain();
      targetGrid_[static_cast<size_t>(index)] = tile;
    }
    // The first tile with a number makes the piece and later ones join it, so the map may list its
    // tiles in any order.
    DragableTileCont* piece = getPiece(number);
    if (!piece) {
      piece = DragableTileCont::createCont();
      if (!piece) continue;
      piece->setBoard(this);
      tray_->addChild(piece, 0, number);
      // The tray holds the piece from here on, so the reference kept since its creation is given
      // back.
      piece->release();
    }
    piece->addTile(tile);
  }

  // Shuffle the tray: as many random swaps as there are pieces.
  std::vector<DragableTileCont*> pieces = getPieces();
  const long count = static_cast<long>(pieces.size());
  for (long k = 0; k < count; ++k) {
    const long a = lrand48() % count;
    const long b = lrand48() % count;
    if (a != b) std::swap(pieces[static_cast<size_t>(a)], pieces[static_cast<size_t>(b)]);
  }
  // This reference keeps each piece alive while it has no parent; it is dropped once the tray has
  // the piece again.
  for (DragableTileCont* piece : pieces) piece->retain();
  tray_->removeAllChildrenWithCleanup(false);
  for (DragableTileCont* piece : pieces) {
    tray_->addChild(piece, 0, piece->getTag());
    piece->release();
  }
  // Runs when each piece has all its tiles and its place in the order, and before the layout asks
  // for sizes.
  for (DragableTileCont* piece : pieces) piece->finishPrepare();
  onBannerChanged();
}

// Works the layout out from the start each time, so it can be repeated. The order matters: scales
// give the row height, the row height gives the positions, and the lowest position decides how far
// tray and board are raised.
void DaDMap::onBannerChanged() {
  trayRowHeight_ = 0.0f;
  const std::vector<DragableTileCont*> pieces = getPieces();
  if (!map_ || !tray_ || pieces.empty()) return;
  const tl::Size& cell = GameTile::getTileSize();
  const int count = static_cast<int>(pieces.size());
  const int perRow = std::min(kMaxPiecesPerTrayRow, count);
  // With 6 columns and 6 pieces in a row, a slot is 8 / 6 = 1.33 cells wide.
  const float slot = cell.width * static_cast<float>(map_->cols + 2) / static_cast<float>(perRow);
  const float tallest = visibleSize().height / 2.5f;
  for (DragableTileCont* piece : pieces) {
    // The extra cell in each direction leaves a gap between neighbours: a piece 3 columns wide in
    // a slot of 1.33 cells gets at most 1.33 / 4 = 0.33. The cap of 1 keeps pieces from being
    // enlarged.
    const float s = std::min({1.0f, slot / (static_cast<float>(piece->sizeCols() + 1) * cell.width),
                              tallest / (static_cast<float>(piece->sizeRows() + 1) * cell.height)});
    piece->setBaseScale(s);
    trayRowHeight_ = std::max(trayRowHeight_, s * static_cast<float>(piece->sizeRows()));
  }
  // Until here the height was counted in cells.
  trayRowHeight_ *= cell.height;

  float lowest = 0.0f;
  for (int i = 0; i < count; ++i) {
    DragableTileCont* piece = pieces[static_cast<size_t>(i)];
    const int row = i / perRow;
    const int j = i - perRow * row;
    // A short last row is centred by its own count: of 8 pieces, 2 are left for row 1, with left
    // edges at -slot and 0.
    const int inRow = (row + 1) * perRow <= count ? perRow : count - perRow * row;
    const float x = slot * (static_cast<float>(j) - static_cast<float>(inRow) / 2.0f);
    // Taking off the piece's scaled height lines up the top edges within a row, whatever the
    // heights of its pieces.
    const float y = -trayRowHeight_ * static_cast<float>(row) -
                    static_cast<float>(piece->sizeRows()) * cell.height * piece->getBaseScale();
    piece->setPosition(x, y);
    lowest = i == 0 ? y : std::min(lowest, y);
  }

  TileSceneDelegate* scene = TileSceneDelegate::current();
  const float baseWorld = scene ? scene->getBaseLineY() : 0.0f;
  const tl::Vec2 base = convertToNodeSpace(tl::Vec2(visibleSize().width / 2.0f, baseWorld));
  // Raising by -lowest sets the lowest piece on the base line: with lowest = -300 the tray goes
  // 300 above it and the holder one cell higher still.
  if (tl::Node* holder = getChildByTag(kContainerTag)) holder->setPosition(0.0f, base.y - lowest + cell.height);
  tray_->setPosition(base.x, base.y - lowest);
  // Asked only after the tray has moved, since the conversion depends on its position.
  if (scene) scene->setDarkBGHeight(static_cast<int>(tray_->convertToWorldSpace(tl::Vec2(0.0f, cell.height / 2)).y));
  if (tl::Node* container = getMapContainer(); container && highlightLayer_) {
    // The squares are not children of the container, so their layer is moved onto its origin,
    // after the holder has its new place.
    highlightLayer_->setPosition(convertToNodeSpace(container->convertToWorldSpace(tl::Vec2(0.0f, 0.0f))));
  }
}

// Relies on trayRowHeight_, so onBannerChanged must have run for the present pieces. The grid size
// passed in plays no part.
tl::Size DaDMap::getSizeOfContent(const tl::Size& /*gridSize*/) {
  const std::vector<DragableTileCont*> pieces = getPieces();
  if (!map_ || !tray_ || pieces.empty()) return tl::Size(1.0f, 1.0f);
  const tl::Size& cell = GameTile::getTileSize();
  const int count = static_cast<int>(pieces.size());
  const int perRow = std::min(kMaxPiecesPerTrayRow, count);
  const int trayRows = (count + perRow - 1) / perRow;
  return tl::Size(
      cell.width * static_cast<float>(map_->cols + 2),
      trayRowHeight_ * (static_cast<float>(trayRows) + 0.75f) + (static_cast<float>(map_->rows) + 0.5f) * cell.height);
}

// --- Cells -------------------------------------------------------------------------------------------------

bool DaDMap::tileDoesMatchInside(GameTile* tile, GameTile* target) {
  if (!tile || !target) return false;
  // The piece tile as the game forges it from its own lines; the board cell as it lies.
  const int needed = portSides(tile->solutionDir);
  for (int s = 0; s < 4; ++s) {
    // The test goes one way: a piece tile with ports on sides 0 and 2 fits a cell with ports on 0,
    // 1 and 2, but not one with a port on 0 alone.
    if ((needed & (1 << s)) && !target->hasPortOnSide(s)) return false;
  }
  return true;
}

// The shift counts from the tiles' solution cells, so 0, 0 is the solved place. One tile that does
// not fit refuses the whole set, and nothing is changed.
bool DaDMap::canPlaceSet(const std::vector<GameTile*>& tiles, int dx, int dy) {
  for (GameTile* tile : tiles) {
    const int index = xyToIdx(tile->col + dx, tile->row + dy);
    if (index < 0) return false;
    GameTile* target = getTargetAt(index);
    // Copies of the same piece block the cell too, so a piece must be lifted before it is tested
    // again.
    if (!target || getPlacedAt(index) || !tileDoesMatchInside(tile, target)) return false;
  }
  return true;
}

// Does not test the fit itself; that is the work of canPlaceSet.
bool DaDMap::placeSetAt(const std::vector<GameTile*>& tiles, int dx, int dy, bool lock) {
  tl::Node* container = getMapContainer();
  for (GameTile* tile : tiles) {
    const int index = xyToIdx(tile->col + dx, tile->row + dy);
    if (index < 0) continue;
    // Only the copy takes the shifted cell. The piece's own tile keeps its solution cell, from
    // which later shifts and hints are reckoned.
    GameTile* copy = GameTile::create(tile);
    if (!copy) continue;
    copy->forgeTileS(tile->solutionDir);
    if (lock) {
      copy->flagH = true;
      copy->setGotHint(true);
    }
    copy->col = tile->col + dx;
    copy->row = tile->row + dy;
    // Carries the piece number, by which getHint finds the owner of a copy.
    copy->markValue = tile->markValue;
    GameTile*& slot = placedGrid_[static_cast<size_t>(index)];
    // A cell that is somehow still taken gives up its old copy rather than leaking it.
    if (slot) {
      slot->removeFromParent();
      slot->release();
    }
    // The grid's own reference, given back by removePlacedSet or clearGrids.
    copy->retain();
    slot = copy;
    if (container) {
      copy->createTileContent(rowCount());
      // Lower rows get a higher depth and are drawn over the ones above them.
      container->addChild(copy, copy->row + 1);
    }
  }
  return true;
}

// Needs the same shift the set was placed with. An empty cell makes the answer false, but the
// remaining tiles are still removed.
bool DaDMap::removePlacedSet(const std::vector<GameTile*>& tiles, int dx, int dy) {
  bool all = true;
  for (GameTile* tile : tiles) {
    const int index = xyToIdx(tile->col + dx, tile->row + dy);
    GameTile* placed = getPlacedAt(index);
    if (!placed) {
      all = false;
      continue;
    }
    placed->removeAllChildren();
    placed->removeFromParent();
    // Comes after the other calls on the copy, because it may drop the last reference.
    placed->release();
    placedGrid_[static_cast<size_t>(index)] = nullptr;
  }
  return all;
}

void DaDMap::highlight(const std::vector<GameTile*>& tiles, int dx, int dy, int mode) {
  if (!highlightLayer_) return;
  if (mode == 0) {
    for (tl::Node* square : highlightLayer_->getChildren()) square->setVisible(false);
    lastHighlightX_ = -1;
    lastHighlightY_ = -1;
    return;
  }
  // Spares the work while the shift stays the same. The mode is not compared, so a new colour at
  // the same shift needs a call with mode 0 in between.
  if (dx == lastHighlightX_ && dy == lastHighlightY_) return;
  for (tl::Node* square : highlightLayer_->getChildren()) square->setVisible(false);
  lastHighlightX_ = dx;
  lastHighlightY_ = dy;
  for (GameTile* tile : tiles) {
    const int index = xyToIdx(tile->col + dx, tile->row + dy);
    // A piece partly off the board lights up only the cells inside.
    if (index < 0) continue;
    if (tl::Node* square = highlightLayer_->getChildByTag(index)) {
      square->setVisible(true);
      square->setColor(mode == 1 ? kFitColor : kNoFitColor);
    }
  }
}

// --- Rules and hints ---------------------------------------------------------------------------------------

bool DaDMap::isSolved() {
  // Asks only whether each target cell is covered, not by which piece, so an arrangement other
  // than the stored solution counts as solved too.
  for (size_t i = 0; i < targetGrid_.size(); ++i) {
    if (targetGrid_[i] && !placedGrid_[i]) return false;
  }
  return true;
}

// Takes back the newest piece that can be undone and answers true when nothing more is left. With
// 4, 7, 9 on the stack and 9 locked by a hint, 9 is dropped, 7 goes back, and 4 remains, so the
// answer is false.
bool DaDMap::onUndoButtonClicked() {
  while (!usageStack_.empty()) {
    const int number = usageStack_.back();
    usageStack_.pop_back();
    if (isUndoable(number)) {
      getPiece(number)->removeFromBoard(true);
      // Entries of pieces already back in the tray (or locked by a hint) are nothing to undo: without dropping
      // them here the scene would be told there is more to undo, and the next back press would do nothing.
      while (!usageStack_.empty() && !isUndoable(usageStack_.back())) usageStack_.pop_back();
      return usageStack_.empty();
    }
  }
  return true;
}

bool DaDMap::isUndoable(int number) const {
  const DragableTileCont* piece = getPiece(number);
  return piece && piece->isPlaced() && !piece->isHinted();
}

// Right means lying on the stored solution cells with the same open sides and piece number. A
// piece in the tray is therefore wrong, and so is one that fits elsewhere.
bool DaDMap::isPieceWrong(const DragableTileCont* piece) const {
  for (GameTile* tile : piece->getTiles()) {
    const int index = xyToIdx(tile->col, tile->row);
    if (index < 0) return true;
    const GameTile* placed = getPlacedAt(index);
    if (!placed || placed->solutionDir != tile->solutionDir || pieceNumberOf(placed) != pieceNumberOf(tile)) {
      return true;
    }
  }
  return false;
}

int DaDMap::canGetHint() {
  for (DragableTileCont* piece : getPieces()) {
    // One is added so that 0 can mean no hint is left: piece 5 answers 6, and getHint subtracts
    // the one again.
    if (isPieceWrong(piece)) return piece->getTag() + 1;
  }
  return 0;
}

int DaDMap::getHint() {
  const int k = canGetHint();
  if (k == 0) return 0;
  DragableTileCont* piece = getPiece(k - 1);
  if (!piece) return 0;
  // The piece leaves its wrong place first, so that its own copies are not taken for another
  // piece's in the loop below.
  if (piece->isPlaced()) piece->removeFromBoard(false);
  for (GameTile* tile : piece->getTiles()) {
    const GameTile* placed = getPlacedAt(xyToIdx(tile->col, tile->row));
    if (!placed) continue;
    if (placed->solutionDir == tile->solutionDir && pieceNumberOf(placed) == pieceNumberOf(tile)) continue;
    // Another piece lies on a cell this one needs, so it has to go before autoPlace.
    if (DragableTileCont* owner = getPiece(pieceNumberOf(placed))) owner->removeFromBoard(true);
  }
  piece->autoPlace();
  return piece->getTag() + 1;
}

// Answers the centre of the piece at its tray scale, in world coordinates. With cells of 100, a
// piece of 3 by 2 at scale 0.5 has its centre at 75, 50 from its own origin.
tl::Vec2 DaDMap::getAbsPathOfItem(int number) {
  DragableTileCont* piece = getPiece(number);
  if (!piece) return tl::Vec2(0.0f, 0.0f);
  const tl::Size& cell = GameTile::getTileSize();
  const float s = piece->getBaseScale();
  return piece->convertToWorldSpace(tl::Vec2(static_cast<float>(piece->sizeCols()) * cell.width * s / 2.0f,
                                             static_cast<float>(piece->sizeRows()) * cell.height * s / 2.0f));
}

tl::Sprite* DaDMap::getRenderNodeSprite(int number) {
  DragableTileCont* piece = getPiece(number);
  return piece ? piece->getRenderNodeSprite() : nullptr;
}

void DaDMap::onColorUpdate() {
  for (DragableTileCont* piece : getPieces()) piece->onColorUpdate();
  tl::Node* container = getMapContainer();
  if (!container) return;
  const GridLook& look = GridLook::current();
  for (tl::Node* outline : container->getChildren()) {
    // The container also holds the placed copies, so the tag picks out the outlines.
    if (outline->getTag() != kLayerTag) continue;
    for (tl::Node* child : outline->getChildren()) {
      // The numbers cross over: a dot, tagged 1, takes colour 0, and the other parts take colour
      // 1.
      child->setColor(look.blocksColor(child->getTag() == kOutlineDotTag ? 0 : 1));
    }
  }
}

// Gives one set per placed piece, made of the copies on the board rather than the piece's own
// tiles. The grid keeps its references, so the pointers hold only while the pieces stay placed.
std::vector<std::vector<GameTile*>> DaDMap::getLevelEndSets() {
  std::vector<std::vector<GameTile*>> sets;
  for (DragableTileCont* piece : getPieces()) {
    if (!piece->isPlaced()) continue;
    std::vector<GameTile*> nodes;
    // A piece with origin column 1 placed at column 4 has dx = 3, so its tile from column 2 is
    // looked up in column 5.
    const int dx = piece->placedCol() - piece->originCol();
    const int dy = piece->placedRow() - piece->originRow();
    for (GameTile* tile : piece->getTiles()) {
      if (GameTile* placed = getPlacedAt(xyToIdx(tile->col + dx, tile->row + dy))) nodes.push_back(placed);
    }
    if (!nodes.empty()) sets.push_back(std::move(nodes));
  }
  return sets;
}
