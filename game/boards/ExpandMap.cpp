/*
 * Turns finger movement into straight branches that grow from source cells along their row or
 * column. No record of covered cells is kept: followToRoot works out a cell's owner from the
 * branch lengths, and touches and hints both build on it. A touch holds the owner as current_, and
 * accepted moves set the branch length to reach the finger. headCol and headRow remember the
 * finger's previous cell, which placeTileAt needs when the finger returns to the source. The map
 * must be set before finializeCreate, which colours the sources and draws the grid lines.
 */
#include "game/boards/ExpandMap.h"

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Sprite.h"
#include "game/boards/GameCrossTile.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridLook.h"
#include "game/grid/TileSceneDelegate.h"
#include "game/grid/TileSpriteTag.h"

namespace {

constexpr int kLayerTag = TileSpriteTag::Overlay;  // board layers the scene's recolouring leaves alone
// Tags the marker's glide so that a new target can replace it without stopping the pulse.
constexpr int kMarkerMoveAction = 36;
constexpr int kFirstSourceColor = 73;
constexpr int kBagSize = 12;
constexpr int kSourceShape = 13;
constexpr int kWallShape = 4;

const tl::Color3B kGridLineLight(209, 201, 175);
const tl::Color3B kGridLineDark(49, 55, 59);

// One list shared by all boards, filled with 0 to 11 on first use. Draws only swap entries, so it
// keeps holding each number once.
std::vector<int>& bag() {
  static std::vector<int> entries = [] {
    std::vector<int> v(kBagSize);
    std::iota(v.begin(), v.end(), 0);
    return v;
  }();
  return entries;
}

float cameraZoom() {
  TileSceneDelegate* scene = TileSceneDelegate::current();
  const float zoom = scene ? scene->getCameraZoom() : 1.0f;
  // cellAt divides by this value, so a zero or negative zoom is replaced by 1.
  return zoom > 0 ? zoom : 1.0f;
}

}  // namespace

ExpandMap* ExpandMap::create() {
  auto* board = new ExpandMap();
  return tl::finishCreate(board, board->init());
}

ExpandMap::~ExpandMap() {
  if (touchListener) {
    tl::Director::getInstance().getEventDispatcher().removeEventListener(touchListener);
    touchListener->release();
    touchListener = nullptr;
  }
}

bool ExpandMap::init() {
  if (!tl::Layer::init()) return false;
  current_ = nullptr;
  touchListener = nullptr;
  touchMarker = tl::Sprite::createWithSpriteFrameName("flowCircleStart.png");
  if (touchMarker) {
    // Scale 0 keeps the marker out of sight until a touch starts it. If the sprite could not be
    // made, the marker methods return early and play goes on without it.
    touchMarker->setScale(0.0f);
    touchMarker->setOpacity(25);
    addChild(touchMarker, 999, kLayerTag);
  }
  return true;
}

void ExpandMap::onEnter() {
  tl::Layer::onEnter();
  if (touchListener) return;
  auto* listener = tl::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](tl::Touch* touch, tl::Event*) { return handleTouchBegan(touch); };
  listener->onTouchMoved = [this](tl::Touch* touch, tl::Event*) { handleTouchMoved(touch); };
  listener->onTouchEnded = [this](tl::Touch* touch, tl::Event*) { handleTouchEnded(touch); };
  listener->onTouchCancelled = [this](tl::Touch* touch, tl::Event*) { handleTouchEnded(touch); };
  listener->retain();
  touchListener = listener;
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void ExpandMap::onExit() {
  if (touchListener) {
    tl::Director::getInstance().getEventDispatcher().removeEventListener(touchListener);
    touchListener->release();
    touchListener = nullptr;
  }
  tl::Layer::onExit();
}

const std::vector<int>& ExpandMap::colorBag() { return bag(); }

// Puts the entries back in ascending order, so the colours that follow depend on the random
// numbers alone and not on earlier draws.
void ExpandMap::resetColorBag() { std::iota(bag().begin(), bag().end(), 0); }

int ExpandMap::nextSourceColor(int i) {
  // Draw from the entries not yet handed out this round and park the drawn one behind them.
  std::vector<int>& entries = bag();
  // With i = 2, pos is drawn from 0 to 9 and the chosen entry is swapped to place 9, behind the
  // reach of the next draw. Twelve calls with i from 0 to 11 thus give twelve different values; i
  // = 12 starts a new round, and values can repeat.
  const int round = i % kBagSize;
  const int pos = static_cast<int>(lrand48() % (kBagSize - round));
  const int k = entries[static_cast<size_t>(pos)];
  std::swap(entries[static_cast<size_t>(pos)], entries[static_cast<size_t>(kBagSize - 1 - round)]);
  return k;
}

void ExpandMap::finializeCreate() {
  numberLayer_ = tl::Node::create();
  if (numberLayer_) addChild(numberLayer_, 20000, kLayerTag);
  int i = 0;
  for (GameCrossTile* source : sources()) {
    // The drawn value 0 to 11 becomes a colour number from 73 to 84. The colour is assigned before
    // the sprites are refreshed to show it.
    source->assignToColor(kFirstSourceColor + nextSourceColor(i++), 0);
    source->updateSpriteColors();
    source->makeNumber(numberLayer_);
  }

  gridLines_ = tl::Node::create();
  if (!gridLines_ || !map_) return;
  addChild(gridLines_, 0, kLayerTag);
  const tl::Size& cell = GameTile::getTileSize();
  const int cols = map_->cols, rows = map_->rows;
  const bool lights = GridLook::current().lightsOn();
  auto line = [&](bool vertical, int j, int count) {
    tl::Sprite* s = tl::Sprite::createWithSpriteFrameName("lineBlocksLine.png");
    if (!s) return;
    const bool outer = j == 0 || j == count;
    const float thick = outer ? 5.0f : 3.0f;
    const float shift = outer ? 2.0f : 1.0f;
    const tl::Size natural = s->getContentSize();
    s->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
    s->setColor(lights ? kGridLineLight : kGridLineDark);
    // The scales below divide by the frame's natural size.
    if (natural.width <= 0 || natural.height <= 0) return;
    if (vertical) {
      s->setScale(thick / natural.width, cell.height * static_cast<float>(rows) / natural.height);
      s->setPosition(cell.width * static_cast<float>(j) - shift, 0.0f);
    } else {
      s->setScale(cell.width * static_cast<float>(cols) / natural.width, thick / natural.height);
      s->setPosition(0.0f, cell.height * static_cast<float>(j) - shift);
    }
    gridLines_->addChild(s, -2);
  };
  // One more line than there are cells, since both outer edges get one: 5 columns take 6 vertical
  // lines.
  for (int j = 0; j <= cols; ++j) line(true, j, cols);
  for (int j = 0; j <= rows; ++j) line(false, j, rows);
}

void ExpandMap::updateColors() {
  if (!gridLines_) return;
  const tl::Color3B colour = GridLook::current().lightsOn() ? kGridLineLight : kGridLineDark;
  for (tl::Node* line : gridLines_->getChildren()) line->setColor(colour);
}

std::vector<GameCrossTile*> ExpandMap::sources() const {
  std::vector<GameCrossTile*> out;
  if (!map_) return out;
  for (GameTile* tile : map_->grid) {
    if (auto* source = dynamic_cast<GameCrossTile*>(tile)) out.push_back(source);
  }
  return out;
}

// Rows grow downwards, so a larger row is south. From a source at (2,3), cell (5,3) is east and
// (2,1) is north; a diagonal cell and the source's own cell give -1.
int ExpandMap::directionTo(const GameCrossTile* source, int c, int r) {
  if (r == source->row && c > source->col) return GameCrossTile::kEast;
  if (r == source->row && c < source->col) return GameCrossTile::kWest;
  if (c == source->col && r > source->row) return GameCrossTile::kSouth;
  if (c == source->col && r < source->row) return GameCrossTile::kNorth;
  return -1;
}

// Returns the wall or source on the cell itself, the source whose branch reaches it, or null for a
// free cell. The first match in cell order wins, so the answer relies on branches not overlapping.
GameTile* ExpandMap::followToRoot(int c, int r) const {
  if (!map_ || !map_->isInside(c, r)) return nullptr;
  for (int i = 0; i < map_->cellCount(); ++i) {
    GameTile* tile = map_->getTileAtIndex(i);
    if (!tile) continue;
    const int tc = i % map_->cols, tr = i / map_->cols;
    const bool here = tc == c && tr == r;
    // A source's own cell has no direction from it, so it must be recognised here and not by the
    // reach test below.
    if (here && (tile->shape() == kWallShape || tile->shape() == kSourceShape)) return tile;
    auto* source = dynamic_cast<GameCrossTile*>(tile);
    if (!source) continue;
    const int d = directionTo(source, c, r);
    if (d < 0) continue;
    const int distance = std::abs(c - source->col) + std::abs(r - source->row);
    // A source at (1,2) with an east branch of 3 owns (2,2) to (4,2): cell (4,2) is 3 away and
    // passes, (5,2) is 4 away and does not.
    if (source->getBranch(d) >= distance) return source;
  }
  return nullptr;
}

GameCrossTile* ExpandMap::sourceOwning(int c, int r) const { return dynamic_cast<GameCrossTile*>(followToRoot(c, r)); }

bool ExpandMap::canEnterTile(int c, int r) const {
  if (!current_ || !map_ || !map_->isInside(c, r)) return false;
  if (c != current_->col && r != current_->row) return false;
  if (c == current_->col && r == current_->row) return true;
  const int dc = c < current_->col ? 1 : c > current_->col ? -1 : 0;
  const int dr = r < current_->row ? 1 : r > current_->row ? -1 : 0;
  // Walks from the target back towards the source, so cells skipped by a fast swipe are checked
  // too. With the source in column 1 and its branch reaching column 3, a move to column 6 tests 6,
  // 5 and 4 and succeeds at 3. The loop has no limit of its own: it relies on followToRoot
  // returning the source for the source's own cell.
  for (int x = c, y = r;; x += dc, y += dr) {
    GameTile* owner = followToRoot(x, y);
    if (owner == current_) return true;
    if (owner && (owner->gotHint || owner != current_)) return false;
  }
}

// Expects a cell in the source's row or column, as canEnterTile ensures for moves. The new length
// replaces the old, so this also shortens: with the source in column 1, going back from column 5
// to column 3 cuts the east branch from 4 to 2. The other three branches stay.
void ExpandMap::placeTileAt(int c, int r) {
  if (!current_) return;
  const int sc = current_->col, sr = current_->row;
  int direction = -1;
  int length = 0;
  if (c == sc && r == sr) {
    // Back on the source: the branch on the side the finger came from collapses (and the board is checked,
    // since that can make every count right).
    direction = directionTo(current_, static_cast<int>(headCol), static_cast<int>(headRow));
    // A press that begins on the source has the head on that same cell, so the direction is -1 and
    // nothing changes.
    if (direction < 0 || current_->getBranch(direction) == 0) return;
  } else if (c == sc) {
    direction = r > sr ? GameCrossTile::kSouth : GameCrossTile::kNorth;
    length = std::abs(r - sr);
  } else {
    direction = c > sc ? GameCrossTile::kEast : GameCrossTile::kWest;
    length = std::abs(c - sc);
  }
  current_->expandBranch(direction, length);
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) scene->onTileUpdated(nullptr);
}

bool ExpandMap::cellAt(const tl::Vec2& world, int& c, int& r) const {
  if (!map_) return false;
  const tl::Size& tile = GameTile::getTileSize();
  const float zoom = cameraZoom();
  const tl::Vec2 origin = convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  const float dx = world.x - origin.x, dy = world.y - origin.y;
  // Left of or below the board is outside, not column 0 or the bottom row.
  if (dx < 0 || dy < 0) return false;
  // With cells 100 wide and a zoom of 0.5, a cell covers 50 in world space, so 120 from the left
  // edge is column 2. c and r are written even when the cell is outside, so use them only if the
  // result is true.
  c = static_cast<int>(std::floor(dx / (tile.width * zoom)));
  const int fromBottom = static_cast<int>(std::floor(dy / (tile.height * zoom)));
  r = map_->rows - 1 - fromBottom;
  return map_->isInside(c, r);
}

tl::Vec2 ExpandMap::cellCentreInWorld(int c, int r) const {
  const tl::Size& tile = GameTile::getTileSize();
  const int rows = map_ ? map_->rows : 0;
  return convertToWorldSpace(
      tl::Vec2((static_cast<float>(c) + 0.5f) * tile.width, (static_cast<float>(rows - 1 - r) + 0.5f) * tile.height));
}

bool ExpandMap::mayTouch() const {
  TileSceneDelegate* scene = TileSceneDelegate::current();
  return map_ && (!scene || scene->dragMenuAviable());
}

bool ExpandMap::handleTouchBegan(tl::Touch* touch) {
  int c = 0, r = 0;
  if (!touch || !mayTouch() || !cellAt(touch->getLocation(), c, r)) return false;
  // The touch may land anywhere on a branch, not just on its source. The branch is then cut at the
  // touched cell by placeTileAt below.
  GameTile* owner = followToRoot(c, r);
  auto* source = dynamic_cast<GameCrossTile*>(owner);
  if (!source || source->gotHint) return false;
  TileSceneDelegate* scene = TileSceneDelegate::current();
  if (scene && !scene->ftAllowTile(source)) return false;
  // A second finger can start a touch while a source is held; the earlier one is let go first.
  if (current_) current_->grabbed(false);
  headCol = static_cast<float>(c);
  headRow = static_cast<float>(r);
  current_ = source;
  current_->grabbed(true);
  startTouchSprites();
  placeTileAt(c, r);
  current_->updateDrag(true);
  return true;
}

void ExpandMap::handleTouchMoved(tl::Touch* touch) {
  int c = 0, r = 0;
  // A hint may lock the held source while the finger is still down (a second finger on the hint button).
  if (!touch || !current_ || current_->gotHint || !mayTouch() || !cellAt(touch->getLocation(), c, r)) return;
  if (c == static_cast<int>(headCol) && r == static_cast<int>(headRow)) return;
  if (!canEnterTile(c, r)) return;
  updateTouchSprites(c, r);
  placeTileAt(c, r);
  // The head moves on only after placeTileAt, which reads the previous cell to tell which branch
  // collapses on the source. Updated earlier, it would equal the source's cell and give no
  // direction.
  headCol = static_cast<float>(c);
  headRow = static_cast<float>(r);
  if (current_) current_->updateDrag(true);
}

void ExpandMap::handleTouchEnded(tl::Touch* /*touch*/) { finalizeTouches(); }

// Drops the hold but leaves the branches as dragged. Calling it with nothing held is fine.
void ExpandMap::finalizeTouches() {
  killTouchSprites();
  if (current_) current_->grabbed(false);
  current_ = nullptr;
}

void ExpandMap::startTouchSprites() {
  if (!map_ || !touchMarker || !current_) return;
  const tl::Size& tile = GameTile::getTileSize();
  const float rowFromBottom = static_cast<float>(map_->rows) - 1 - headRow;
  const tl::Vec2 centre((headCol + 0.5f) * tile.width, (rowFromBottom + 0.5f) * tile.height);
  const tl::Color3B colour = current_->lineColorForTag(0);
  // Running actions mean the marker may still be shrinking from the last touch. It then glides and
  // tints from its present state instead of jumping to the new cell at scale 0.
  if (touchMarker->getNumberOfRunningActions() > 0) {
    touchMarker->stopAllActions();
    touchMarker->runAction(tl::TintTo::create(0.5f, colour));
    tl::Action* move = tl::MoveTo::create(0.1f, centre);
    move->setTag(kMarkerMoveAction);
    touchMarker->runAction(move);
  } else {
    touchMarker->setColor(colour);
    touchMarker->setPosition(centre);
    touchMarker->setScale(0.0f);
  }
  touchMarker->runAction(tl::RepeatForever::create(
      tl::Sequence::create({tl::EaseExponentialOut::create(tl::ScaleTo::create(1.0f, 6.05f)),
                            tl::EaseExponentialOut::create(tl::ScaleTo::create(1.0f, 5.95f))})));
}

void ExpandMap::updateTouchSprites(int c, int r) {
  if (!map_ || !touchMarker) return;
  const tl::Size& tile = GameTile::getTileSize();
  // Stops the glide alone; stopping everything would also end the pulse and the tint.
  touchMarker->stopActionByTag(kMarkerMoveAction);
  tl::Action* move = tl::MoveTo::create(0.1f, tl::Vec2((static_cast<float>(c) + 0.5f) * tile.width,
                                                       (static_cast<float>(map_->rows - 1 - r) + 0.5f) * tile.height));
  move->setTag(kMarkerMoveAction);
  touchMarker->runAction(move);
}

void ExpandMap::killTouchSprites() {
  if (!touchMarker) return;
  // The pulse repeats forever and would keep changing the scale during the closing animation.
  touchMarker->stopAllActions();
  touchMarker->runAction(tl::Sequence::create(
      {tl::ScaleTo::create(0.04f, 6.2f), tl::EaseExponentialIn::create(tl::ScaleTo::create(0.6f, 0.0f))}));
}

// Asks the sources alone and does not look at uncovered cells. A board with no sources counts as
// solved.
bool ExpandMap::isSolved() {
  for (GameCrossTile* source : sources()) {
    if (!source->isSatisfied()) return false;
  }
  return true;
}

// Counts sources that differ from their stored solution, which is a different test from the one
// isSolved uses.
int ExpandMap::canGetHint() {
  int count = 0;
  for (GameCrossTile* source : sources()) {
    if (!source->matchesSolution()) ++count;
  }
  return count;
}

int ExpandMap::getHint() {
  if (!map_) return -1;
  std::vector<int> candidates;
  for (int i = 0; i < map_->cellCount(); ++i) {
    auto* source = dynamic_cast<GameCrossTile*>(map_->getTileAtIndex(i));
    if (source && !source->matchesSolution()) candidates.push_back(i);
  }
  if (candidates.empty()) return -1;
  const int index = candidates[static_cast<size_t>(lrand48() % static_cast<long>(candidates.size()))];
  auto* chosen = static_cast<GameCrossTile*>(map_->getTileAtIndex(index));
  // Column and row steps by direction number: 0 adds a column, 1 adds a row, 2 and 3 go back. The
  // order has to agree with GameCrossTile's directions, which index the solution branches.
  static constexpr int kStepCol[4] = {1, 0, -1, 0};
  static constexpr int kStepRow[4] = {0, 1, 0, -1};
  for (int d = 0; d < 4; ++d) {
    for (int k = 1; k <= chosen->getSolutionBranch(d); ++k) {
      const int c = chosen->col + kStepCol[d] * k, r = chosen->row + kStepRow[d] * k;
      GameCrossTile* other = sourceOwning(c, r);
      // Another source's branch in the way is collapsed completely, not trimmed: one of length 4
      // crossed at its second cell drops to 0. Clearing comes before the chosen branch grows, so
      // the two do not overlap.
      if (other && other != chosen) other->expandBranch(directionTo(other, c, r), 0);
    }
    // Also runs for a solution length of 0, which removes a branch the player drew on a wrong
    // side.
    chosen->expandBranch(d, chosen->getSolutionBranch(d));
  }
  // Sources that lost cells show their new counts.
  for (GameCrossTile* source : sources()) source->updateDrag(false);
  // From here on handleTouchBegan refuses this source and handleTouchMoved ignores it.
  chosen->setGotHint(true);
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) scene->onTileUpdated(chosen);
  return index;
}
