// The path-drawing board's life, its numbered cells and badges, its colours, the touch marker and the touch
// handlers that turn a finger's cells into strokes.
#include "game/boards/TouchControlledMap.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "game/data/ColorTables.h"
#include "game/data/FontFiles.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridLook.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/TileSceneDelegate.h"
#include "game/grid/TileSpriteTag.h"

namespace {

// The marker and the number layer are board layers the scene's recolouring leaves alone.
constexpr int kMarkerTag = TileSpriteTag::Overlay;
constexpr int kNumberLayerTag = TileSpriteTag::Overlay;
constexpr int kNumberLayerZ = 50000;
constexpr int kMarkerZ = 999;
constexpr int kBadgeZ = 9990;
// The widest a number may be, as a share of its badge's width.
constexpr float kBadgeTextShare = 0.8f;
constexpr int kOneLineCellTag = TileSpriteTag::OneLineCell;
constexpr int kMarkerMoveTag = 36;
constexpr int kNoMapCells = 100;
constexpr int kNeutralTag = 16;

int activeWorld() { return GridContext::current().activeWorldID(); }

// A badge's label keeps the badge's colour state in its tag: 0 idle, 1 reached, -1 not yet set.
// The badge's one child; it is added with tag 0, but its tag then holds the badge's colour state, so it is not
// looked up by tag.
tl::Node* badgeLabel(tl::Node* badge) {
  return badge && !badge->getChildren().empty() ? badge->getChildren().front() : nullptr;
}

}  // namespace

// --- Lines held during a walk --------------------------------------------------------------------------------

TouchControlledMap::Path::Path(GameTile* end) {
  if (!end) return;
  GamePathResult result = end->getPathResult();
  tiles_ = std::move(result.visited);
  for (GameTile* tile : tiles_) tile->retain();
}

TouchControlledMap::Path::~Path() {
  for (GameTile* tile : tiles_) tile->release();
}

int TouchControlledMap::Path::indexOf(const GameTile* tile) const {
  for (int i = 0; i < size(); ++i) {
    if (at(i) == tile) return i;
  }
  return -1;
}

// --- Life ------------------------------------------------------------------------------------------------------

TouchControlledMap* TouchControlledMap::create() {
  auto* board = new TouchControlledMap();
  return tl::finishCreate(board, board->init());
}

TouchControlledMap::~TouchControlledMap() {
  if (touchListener) {
    tl::Director::getInstance().getEventDispatcher().removeEventListener(touchListener);
    touchListener->release();
    touchListener = nullptr;
  }
}

bool TouchControlledMap::init() {
  if (!tl::Layer::init()) return false;
  originTile = nullptr;
  touchListener = nullptr;
  touchMarker = tl::Sprite::createWithSpriteFrameName("flowCircleStart.png");
  if (touchMarker) {
    touchMarker->setScale(0.0f);
    touchMarker->setOpacity(25);
    addChild(touchMarker, kMarkerZ, kMarkerTag);
  }
  resetNMValues();
  return true;
}

void TouchControlledMap::onEnter() {
  tl::Layer::onEnter();
  addTouchListener();
}

void TouchControlledMap::onExit() {
  if (touchListener) {
    tl::Director::getInstance().getEventDispatcher().removeEventListener(touchListener);
    touchListener->release();
    touchListener = nullptr;
  }
  tl::Layer::onExit();
}

void TouchControlledMap::addTouchListener() {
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

void TouchControlledMap::setGameMap(GameMap* map) {
  map_ = map;
  if (inNumberWorld() && map_) numberGrid.assign(static_cast<std::size_t>(map_->cols * map_->rows), -1);
}

// --- Small helpers ---------------------------------------------------------------------------------------------

int TouchControlledMap::rows() const { return map_ ? map_->rows : 0; }

bool TouchControlledMap::inNumberWorld() const {
  const int world = activeWorld();
  return GridWorlds::isNumberMazeWorld(world) || GridWorlds::isOneLineWorld(world);
}

bool TouchControlledMap::inColorWorld() const { return GridWorlds::isColorConnectWorld(activeWorld()); }

int TouchControlledMap::numberAt(const GameTile* tile) const { return tile ? getNMValueAt(tile->col, tile->row) : -1; }

bool TouchControlledMap::sceneAllowsDrawing() const {
  const TileSceneDelegate* scene = TileSceneDelegate::current();
  return scene && scene->dragMenuAviable();
}

void TouchControlledMap::notify(GameTile* tile) {
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) scene->onTileUpdated(tile);
}

std::vector<GameTile*> TouchControlledMap::dotsWithCode(int code) const {
  std::vector<GameTile*> dots;
  if (!map_ || code == -1) return dots;
  for (int i = map_->searchForTileWithEndCode(code, 0); i != -1; i = map_->searchForTileWithEndCode(code, i + 1)) {
    dots.push_back(map_->getTileAtIndex(i));
  }
  return dots;
}

std::vector<GameTile*> TouchControlledMap::dotsOnGrid() const {
  std::vector<GameTile*> dots;
  if (!map_) return dots;
  for (int i = 0; i < map_->cellCount(); ++i) {
    GameTile* tile = map_->getTileAtIndex(i);
    if (tile && tile->shape() == 0) dots.push_back(tile);
  }
  return dots;
}

GameTile* TouchControlledMap::firstLevelDot() const {
  if (!map_) return nullptr;
  for (GameTile* tile : map_->tiles) {
    if (tile->shape() == 0) return tile;
  }
  return nullptr;
}

GameTile* TouchControlledMap::startDot() const {
  for (GameTile* dot : dotsOnGrid()) {
    if (numberAt(dot) == 0) return dot;
  }
  return nullptr;
}

// --- Numbered cells ------------------------------------------------------------------------------------------

void TouchControlledMap::resetNMValues() {
  if (!inNumberWorld()) return;
  const int cells = map_ ? map_->cols * map_->rows : kNoMapCells;
  numberGrid.assign(static_cast<std::size_t>(std::max(cells, 0)), -1);
  if (numberLayer) numberLayer->removeFromParent();
  numberLayer = tl::Node::create();
  if (numberLayer) addChild(numberLayer, kNumberLayerZ, kNumberLayerTag);
}

void TouchControlledMap::setNMValueAt(int value, int col, int row) {
  if (!map_ || !map_->isInside(col, row)) return;
  const std::size_t index = static_cast<std::size_t>(col + row * map_->cols);
  if (index < numberGrid.size()) numberGrid[index] = value;
}

int TouchControlledMap::getNMValueAt(int col, int row) const {
  if (!map_ || !map_->isInside(col, row)) return -1;
  const std::size_t index = static_cast<std::size_t>(col + row * map_->cols);
  return index < numberGrid.size() ? numberGrid[index] : -1;
}

bool TouchControlledMap::isFirstTile(GameTile* tile) {
  if (!tile || !map_) return false;
  if (numberAt(tile) == 0) return true;
  for (int i = 0; i < map_->cellCount(); ++i) {
    if (!map_->getTileAtIndex(i)) return false;
  }
  return true;
}

void TouchControlledMap::finializeCreate() {
  if (!map_) return;
  if (inNumberWorld()) {
    int n = 0;
    for (GameTile* tile : map_->tiles) {
      if ((tile->markValue & 1) == 0) continue;
      setNMValueAt(n, tile->col, tile->row);
      tl::Sprite* badge = tl::Sprite::createWithSpriteFrameName("OneLineDotNumbers.png");
      tl::Label* label = tl::Label::createWithTTF(std::to_string(n), kPolitikFont, 90);
      if (badge && numberLayer) {
        if (label) {
          const tl::Size size = badge->getContentSize();
          label->setPosition(size.width / 2 + 5, size.height / 2);
          // Two digits at the badge's font size are wider than the dot: they shrink to sit inside it.
          const float width = label->getContentSize().width;
          if (width > kBadgeTextShare * size.width) label->setScale(kBadgeTextShare * size.width / width);
          badge->addChild(label, 1, 0);
        }
        badge->setPosition(GameTile::cellCentre(tile->col, tile->row, map_->rows));
        numberLayer->addChild(badge, kBadgeZ, n);
      }
      ++n;
    }
    updateColors();
    if (GridWorlds::isOneLineWorld(activeWorld()) && numberLayer) numberLayer->setVisible(false);
  } else if (inColorWorld()) {
    reskin1Fix();
  }
}

// --- Colours -----------------------------------------------------------------------------------------------------

void TouchControlledMap::updateColors() {
  const int world = activeWorld();
  if (GridWorlds::isNumberMazeWorld(world)) {
    if (numberLayer) {
      for (tl::Node* badge : numberLayer->getChildren()) {
        if (tl::Node* label = badgeLabel(badge)) label->setTag(-1);
      }
    }
    onSolveCheck();
  } else if (GridWorlds::isOneLineWorld(world)) {
    const char* name = GridLook::current().lightsOn() ? "onelineTileBright.png" : "onelineTileDark.png";
    tl::SpriteFrame* frame = tl::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) return;
    for (tl::Node* child : getChildren()) {
      if (child->getTag() != kOneLineCellTag) continue;
      if (auto* sprite = dynamic_cast<tl::Sprite*>(child)) {
        sprite->setSpriteFrame(frame);
        sprite->setColor(tl::Color3B(255, 255, 255));
      }
    }
  }
}

bool TouchControlledMap::onSolveCheck() {
  if (!map_ || !numberLayer) return true;
  const GameTile* dot = firstLevelDot();
  const int code = dot ? dot->getEndTileCode() : -1;
  const bool lights = GridLook::current().lightsOn();
  const bool ownColours = code >= 18 && code <= 22;
  const tl::Color3B idle = lineColorFor(lights, ownColours ? code + 43 : 60);
  const tl::Color3B last = lineColorFor(lights, ownColours ? code + 50 : 67);
  int top = -1;
  for (tl::Node* badge : numberLayer->getChildren()) top = std::max(top, badge->getTag());
  for (int i = 0; i < map_->cellCount(); ++i) {
    const int col = i % map_->cols;
    const int row = i / map_->cols;
    const int number = getNMValueAt(col, row);
    if (number < 0) continue;
    tl::Node* badge = numberLayer->getChildByTag(number);
    tl::Node* label = badgeLabel(badge);
    if (!badge || !label) continue;
    GameTile* tile = map_->getTileAt(col, row);
    const int shape = tile ? tile->shape() : -1;
    const bool drawn = shape == 1 || shape == 8 || shape == 15;
    const bool reached = tile && (drawn || tile->numberOfOpenConnections() == 0 || number == 0);
    if (reached) {
      if (label->getTag() != 1) {
        badge->stopAllActions();
        badge->runAction(tl::TintTo::create(0.4f, tile->lineColorForTag(0)));
        label->setTag(1);
      }
    } else if (label->getTag() != 0) {
      badge->stopAllActions();
      badge->runAction(tl::TintTo::create(0.4f, number == top ? last : idle));
      label->setTag(0);
    }
  }
  return true;
}

// --- Touches -----------------------------------------------------------------------------------------------------

GridCell TouchControlledMap::cellForLocation(const tl::Vec2& world) const {
  if (!map_) return {};
  const TileSceneDelegate* scene = TileSceneDelegate::current();
  const float zoom = scene ? const_cast<TileSceneDelegate*>(scene)->getCameraZoom() : 1.0f;
  const tl::Size& tile = GameTile::getTileSize();
  const float width = tile.width * zoom;
  const float height = tile.height * zoom;
  if (width <= 0 || height <= 0) return {};
  const tl::Vec2 origin = convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  // Truncated toward zero: a touch less than a cell left of or below the board still counts as its edge cell.
  const int col = static_cast<int>((world.x - origin.x) / width);
  const int row = map_->rows - static_cast<int>((world.y - origin.y) / height) - 1;
  if (!map_->isInside(col, row)) return {};
  return {col, row};
}

bool TouchControlledMap::handleTouchBegan(tl::Touch* touch) {
  if (!touch || !sceneAllowsDrawing() || !map_) return false;
  const GridCell cell = cellForLocation(touch->getLocation());
  if (cell.col < 0) return false;
  GameTile* tile = map_->getTileAt(cell.col, cell.row);
  if (!tile || tile->gotHint || tile->shape() == 3 || tile->colorTags[0] == kNeutralTag) return false;
  TileSceneDelegate* scene = TileSceneDelegate::current();
  if (!scene->ftAllowTile(tile)) return false;
  const int shape = tile->shape();
  const bool drawn = shape == 1 || shape == 8 || shape == 15;
  if (inNumberWorld() && !drawn && !(shape == 0 && numberAt(tile) == 0)) return false;
  headCol = static_cast<float>(cell.col);
  headRow = static_cast<float>(cell.row);
  originTile = tile;
  if (shape == 0) removeTheOtherPath(tile);
  startTouchSprites();
  if (inColorWorld()) reskin1Fix();
  return true;
}

void TouchControlledMap::handleTouchMoved(tl::Touch* touch) {
  if (!touch || !sceneAllowsDrawing() || !map_) return;
  const GridCell cell = cellForLocation(touch->getLocation());
  if (cell.col < 0) return;
  if (cell == getHead()) return;
  if (!canEnterTile(cell.col, cell.row)) return;
  if (GameTile* tile = map_->getTileAt(cell.col, cell.row)) {
    if (tile->gotHint) return;
    const int shape = tile->shape();
    if (shape == 1 || shape == 8 || shape == 15) cutLineTill(tile);
  }
  updateTouchSprites(cell);
  notify(nullptr);
  placeTileAt(cell.col, cell.row);
  headCol = static_cast<float>(cell.col);
  headRow = static_cast<float>(cell.row);
}

void TouchControlledMap::handleTouchEnded(tl::Touch*) { finalizeTouches(); }

void TouchControlledMap::finalizeTouches() {
  killTouchSprites();
  if (!sceneAllowsDrawing()) return;
  cleanupTheMap(true);
  runAutocompletion();
  reskin1Fix();
  originTile = nullptr;
}

// --- Touch marker ------------------------------------------------------------------------------------------------

void TouchControlledMap::startTouchSprites() {
  if (!touchMarker || !originTile) return;
  const tl::Color3B colour = originTile->lineColorForTag(0);
  if (touchMarker->getNumberOfRunningActions() > 0) {
    touchMarker->stopAllActions();
    touchMarker->runAction(tl::TintTo::create(0.5f, colour));
    tl::Action* move = tl::MoveTo::create(0.1f, originTile->getPosition());
    move->setTag(kMarkerMoveTag);
    touchMarker->runAction(move);
  } else {
    touchMarker->setColor(colour);
    touchMarker->setPosition(originTile->getPosition());
    touchMarker->setScale(0.0f);
  }
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) scene->onTileTouched(nullptr);
  touchMarker->runAction(tl::RepeatForever::create(
      tl::Sequence::create({tl::EaseExponentialOut::create(tl::ScaleTo::create(1.0f, 3.05f)),
                            tl::EaseExponentialOut::create(tl::ScaleTo::create(1.0f, 2.95f))})));
}

void TouchControlledMap::updateTouchSprites(const GridCell& cell) {
  if (!touchMarker) return;
  touchMarker->stopActionByTag(kMarkerMoveTag);
  const tl::Size& tile = GameTile::getTileSize();
  const tl::Vec2 centre((static_cast<float>(cell.col) + 0.5f) * tile.width,
                        (static_cast<float>(rows() - 1 - cell.row) + 0.5f) * tile.height);
  tl::Action* move = tl::MoveTo::create(0.1f, centre);
  move->setTag(kMarkerMoveTag);
  touchMarker->runAction(move);
}

void TouchControlledMap::killTouchSprites() {
  if (!touchMarker) return;
  touchMarker->stopAllActions();
  touchMarker->runAction(tl::Sequence::create(
      {tl::ScaleTo::create(0.04f, 6.2f), tl::EaseExponentialIn::create(tl::ScaleTo::create(0.6f, 0.0f))}));
}
