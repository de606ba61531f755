// The board node of a play: which node the game type gets, what each type puts on it (tiles, empty-cell marks,
// fillers), and which shadows a board of its size can afford.
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridLook.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/LineColors.h"
#include "game/grid/ModeBoardFactory.h"
#include "game/grid/TileSpriteTag.h"

namespace {

// Column plus row counts the steps of delay, so the entrance spreads from the top-left cell: a
// tile at column 3, row 2 starts after 5 steps of 0.0585 s, 0.2925 s in all.
constexpr float kEnterStepSeconds = 0.13f * 0.45f;
constexpr float kEnterSeconds = 0.45f;

constexpr int kBlocksContainerTag = 700;
constexpr int kPathFillerID = 204;
constexpr int kWallFillerID = 184;

const char* themed(const char* bright, const char* dark) { return GridLook::current().lightsOn() ? bright : dark; }

}  // namespace

// Boards over 55 (walls) or 105 (drops) weighted cells drop those shadows; the path boards weigh a cell 1.4, every
// other board 1.8. Compared in tenths so that the thresholds are exact.
void GameMap::updateWallShadowUsage(GameType type) {
  // A board of 7 by 8 cells at 18 weighs 1008, so it keeps the drop shadows and loses the wall
  // shadows; 6 by 5 weighs 540 and keeps both. The comparison is strict: a path board of 75 cells
  // weighs exactly 1050 and has neither.
  const long weightTenths = traitsOfGameType(type).board == BoardKind::PathDrawing ? 14 : 18;
  const long weighted = static_cast<long>(cols) * static_cast<long>(rows) * weightTenths;
  GridLook::current().setShadowUsage(weighted < 1050, weighted < 550);
}

// The order matters. Tiles are detached first because enterTile skips a tile that still has a
// parent, shadow usage is settled before enterTile builds the sprites, and board is set before the
// populate methods add to it. Returns null when not even a plain layer can be made.
tl::Node* GameMap::getBatchedMap(GameType type, bool animate) {
  detachTilesFromBoard();
  prepareTileMap(type);
  updateConnections();
  updateWallShadowUsage(type);

  ModeBoardFactory* factory = ModeBoardFactory::forGameType(type);
  tl::Node* node = factory ? factory->createBoard(type) : nullptr;
  if (!node) {
    // Without a board from the factory the play runs on a plain layer, and the factory is dropped
    // so that its createCrossTile and finishBoard are not called for a node it did not make.
    factory = nullptr;
    node = tl::Layer::create();
  }
  if (!node) return nullptr;
  const tl::Size& cell = GameTile::getTileSize();
  node->setContentSize(tl::Size(cell.width * static_cast<float>(cols), cell.height * static_cast<float>(rows)));
  gameType = type;
  board = node;
  if (GridModeBoard* modeBoard = getModeBoard()) modeBoard->setGameMap(this);

  switch (type) {
    case GameType::PipeConnect: populateDragBoard(animate); break;
    case GameType::Slide: populateSlideBoard(animate); break;
    case GameType::ColorConnect: populateColorLineBoard(animate); break;
    case GameType::NumberMaze: populateNumberBoard(animate); break;
    case GameType::CrossPath: populateExpandBoard(animate, factory); break;
    case GameType::Blocks: populateBlocksBoard(); break;
    case GameType::OneLine: populateOneLineBoard(animate); break;
    default:
      // The row serves as z-order, so a tile is drawn over the one in the row above it.
      for (GameTile* tile : tiles) enterTile(tile, tile->row, animate);
      break;
  }
  if (factory) factory->finishBoard(node, type);
  return node;
}

void GameMap::detachTilesFromBoard() {
  // A board built before (and perhaps still shown) gives its tiles up; their sprites are built afresh.
  board = nullptr;
  for (GameTile* tile : tiles) {
    tile->stopAllActions();
    // An entrance stopped halfway would leave the tile at the scale it had reached, even 0, so
    // full size is restored here.
    tile->setScale(1.0f);
    if (tile->getParent()) tile->removeFromParent();
    tile->removeAllChildren();
  }
}

// Builds the sprites and adds the tile to the board, unless it already has a parent; callers may
// therefore offer the same tile twice. With animate it starts at scale 0 and bounces up to full
// size.
void GameMap::enterTile(GameTile* tile, int z, bool animate) {
  if (!tile || !board || tile->getParent()) return;
  tile->createTileContent(rows);
  if (animate) {
    tile->setScale(0.0f);
    const float delay = static_cast<float>(tile->col + tile->row) * kEnterStepSeconds;
    tile->runAction(tl::Sequence::create(
        {tl::DelayTime::create(delay), tl::EaseBounceOut::create(tl::ScaleTo::create(kEnterSeconds, 1.0f))}));
  }
  board->addChild(tile, z);
}

GameTile* GameMap::addFillerTile(int id, int c, int r) {
  GameTile* filler = GameTile::create();
  if (!filler) return nullptr;
  filler->setID(id);
  filler->setDir(0);
  filler->loadDir = 0;
  filler->solutionDir = 0;
  filler->col = filler->nativeCol = c;
  filler->row = filler->nativeRow = r;
  filler->setMap(this);
  filler->setGotHint(true);
  // setGameTileAt counts rows from the bottom, unlike row and getTileAt: with 5 rows, row 1 from
  // the top is passed as 3.
  setGameTileAt(filler, c, rows - 1 - r);
  return filler;
}

void GameMap::addCellMark(tl::Node* mark, int c, int r, int tag) {
  if (!mark) return;
  mark->setPosition(GameTile::cellCentre(c, r, rows));
  board->addChild(mark, -1, tag);
}

// Marks the cells that are some tile's native cell, wherever that tile stands now, at index column
// + row * cols: column 2, row 1 of a board 5 wide is entry 7. The result is a copy, so fillers
// added afterwards do not show in it.
std::vector<bool> GameMap::nativeCellsInUse() const {
  std::vector<bool> used(static_cast<std::size_t>(cellCount()), false);
  for (const GameTile* tile : tiles) {
    if (isInside(tile->nativeCol, tile->nativeRow)) {
      used[static_cast<std::size_t>(tile->nativeCol + tile->nativeRow * cols)] = true;
    }
  }
  return used;
}

void GameMap::populateDragBoard(bool animate) {
  const ColorScheme& scheme = GridLook::current().colorScheme();
  const tl::Size& cell = GameTile::getTileSize();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (GameTile* tile = getTileAt(c, r)) {
        enterTile(tile, r + 1, animate);
        tile->setGotHint(true);
        continue;
      }
      // Empty cells form a checkerboard, the top-left cell on the lighter shade.
      const bool even = (c + r) % 2 == 0;
      auto* square = tl::LayerColor::create(tl::Color4B(scheme[even ? 33 : 32], 255), cell.width, cell.height);
      if (!square) continue;
      // y grows upwards while r counts from the top: with 4 rows of height 192, row 0 goes to y
      // 576 and row 3 to 0.
      square->setPosition(cell.width * static_cast<float>(c), cell.height * static_cast<float>(rows - 1 - r));
      board->addChild(square, 0, even ? TileSpriteTag::EvenCell : TileSpriteTag::OddCell);
    }
  }
}

void GameMap::populateSlideBoard(bool animate) {
  for (GameTile* tile : tiles) {
    enterTile(tile, 0, animate);
    // A tile with flagH is locked from the start and takes no touches.
    if (tile->flagH) tile->setGotHint(true);
  }
}

void GameMap::populateColorLineBoard(bool animate) {
  const char* dot = themed("flowDotBright.png", "flowDotDark.png");
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (!getTileAt(c, r)) addCellMark(tl::Sprite::createWithSpriteFrameName(dot), c, r, TileSpriteTag::EmptyCellMark);
    }
  }
  enterLineEnds(animate, false);
}

void GameMap::populateNumberBoard(bool animate) {
  const tl::Color3B knot = scaleColor(lineColorFor(GridLook::current().lightsOn(), 67), 110);
  const std::vector<bool> used = nativeCellsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (getTileAt(c, r)) continue;
      // A cell that is native to some tile stays open and is only marked. Any other empty cell
      // gets a locked filler, so that boardFillCheck does not count it as empty.
      if (used[static_cast<std::size_t>(c + r * cols)]) {
        tl::Sprite* mark = tl::Sprite::createWithSpriteFrameName("OneLineDotKnot.png");
        if (mark) mark->setColor(knot);
        addCellMark(mark, c, r, TileSpriteTag::EmptyCellMark);
      } else {
        addFillerTile(kPathFillerID, c, r);
      }
    }
  }
  enterLineEnds(animate, false);
}

void GameMap::populateExpandBoard(bool animate, ModeBoardFactory* factory) {
  const std::vector<bool> used = nativeCellsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (!getTileAt(c, r) && !used[static_cast<std::size_t>(c + r * cols)]) addFillerTile(kWallFillerID, c, r);
    }
  }
  // Snapshot first: a cross tile replaces its source in the grid while the walk goes on.
  std::vector<GameTile*> sources;
  for (GameTile* tile : tiles) {
    if (tile->shape() == 13) sources.push_back(tile);
    // The grid test skips a tile whose cell is held by another one.
    if (tile->shape() == 4 && getTileAt(tile->col, tile->row) == tile) {
      enterTile(tile, tile->row + 1, animate);
      tile->setGotHint(true);
    }
  }
  // A source gives way to the cross tile made from it. Without a cross tile the source itself is
  // shown, if it still holds its cell.
  for (GameTile* source : sources) {
    GameTile* cross = factory ? factory->createCrossTile(source) : nullptr;
    if (cross) {
      setGameTileAt(cross, source->col, rows - 1 - source->row);
    } else if (getTileAt(source->col, source->row) == source) {
      enterTile(source, source->row + 1, animate);
    }
  }
}

// Tiles do not enter this board themselves; it shows the outline node built for each one. The
// outlines hang in a container inside a holder with the same tag, so reaching them takes two
// lookups by kBlocksContainerTag.
void GameMap::populateBlocksBoard() {
  tl::Node* holder = tl::Node::create();
  tl::Node* container = tl::Node::create();
  if (!holder || !container) return;
  board->addChild(holder, 1, kBlocksContainerTag);
  holder->addChild(container, 1, kBlocksContainerTag);
  for (GameTile* tile : tiles) {
    if (tl::Node* outline = tile->getShadowTileContent(rows, false)) container->addChild(outline, 0);
  }
}

void GameMap::populateOneLineBoard(bool animate) {
  const char* back = themed("onelineTileBright.png", "onelineTileDark.png");
  const std::vector<bool> used = nativeCellsInUse();
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      // The start dot's cell is one the line covers like any other: it gets its back too, or the finished line
      // would start over a hole in the board.
      const GameTile* there = getTileAt(c, r);
      if (there && there->shape() != 0) continue;
      if (used[static_cast<std::size_t>(c + r * cols)]) {
        addCellMark(tl::Sprite::createWithSpriteFrameName(back), c, r, TileSpriteTag::OneLineCell);
      } else {
        addFillerTile(kPathFillerID, c, r);
      }
    }
  }
  // Only the first shape 0 tile, in the order of tiles, is shown; any other end stays off the
  // board here.
  enterLineEnds(animate, true);
}

void GameMap::enterLineEnds(bool animate, bool firstOnly) {
  for (GameTile* tile : tiles) {
    if (tile->shape() != 0) continue;
    enterTile(tile, tile->row + 1, animate);
    // Follows enterTile because it hides sprites that createTileContent builds. On hinted tiles
    // and in the one-line worlds it changes nothing.
    tile->setPathVisible(false);
    if (firstOnly) break;
  }
}
