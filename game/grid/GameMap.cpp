/*
 * Keeps a map's completion flag and its tiles. The grid holds the tile now standing in each cell,
 * at index column + row * cols, while the tiles list is searched by a tile's own column and row.
 * Both hold counted references, and cell changes go through storeInCell so that the counts stay
 * right. Sprites are built once a board exists.
 */
#include "game/grid/GameMap.h"

#include <utility>

#include "engine/nodes/Node.h"
#include "engine/platform/UserDefaults.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridModeBoard.h"

GameMap::GameMap(std::string mapName, int start, int length)
    : dataStart(start), dataLength(length), name(std::move(mapName)) {}

GameMap::~GameMap() {
  releaseGrid();
  releaseTiles();
}

// --- Completion ------------------------------------------------------------------------------------------------

std::string GameMap::doneKey(const std::string& worldName) const { return "zub.vek.w." + worldName + ".m." + name; }

// doneState is 0 before the first lookup, then 1 for done or 2 for not done, so the store is read
// once. The cached answer does not remember the name, so always pass the name of the map's own
// world.
bool GameMap::isDone(const std::string& worldName) {
  if (doneState == 0) {
    doneState = tl::UserDefaults::getInstance().getBoolForKey(doneKey(worldName), false) ? 1 : 2;
  }
  return doneState == 1;
}

void GameMap::setDone(const std::string& worldName) {
  if (isDone(worldName)) return;
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setBoolForKey(doneKey(worldName), true);
  store.flushInBackground();
  // The isDone call above has cached 2, which would otherwise hide the new completion.
  doneState = 1;
}

// --- Grid ------------------------------------------------------------------------------------------------------

void GameMap::releaseGrid() {
  for (GameTile*& cell : grid) tl::safeRelease(cell);
  grid.clear();
}

void GameMap::releaseTiles() {
  for (GameTile*& tile : tiles) tl::safeRelease(tile);
  tiles.clear();
}

void GameMap::storeInCell(int index, GameTile* tile) {
  if (index < 0 || index >= cellCount()) return;
  tl::retainAssign(grid[static_cast<std::size_t>(index)], tile);
}

GameTile* GameMap::getTileAt(int c, int r) const {
  // Column and row are tested before they are combined: with 5 columns, column -1 in row 1 would
  // give index 4, a valid cell of row 0.
  if (!isInside(c, r)) return nullptr;
  return getTileAtIndex(c + r * cols);
}

GameTile* GameMap::getTileAtIndex(int index) const {
  if (index < 0 || index >= cellCount()) return nullptr;
  return grid[static_cast<std::size_t>(index)];
}

void GameMap::setGameTileAt(GameTile* tile, int c, int r) {
  // This overload counts rows from the opposite end: with 6 rows, r = 0 becomes row 5. The index
  // overload does not flip.
  const int row = rows - 1 - r;
  if (!isInside(c, row)) return;
  setGameTileAt(tile, c + row * cols);
}

void GameMap::setGameTileAt(GameTile* tile, int index) {
  if (index < 0 || index >= cellCount()) return;
  storeInCell(index, tile);
  if (tile) showTileOnBoard(tile);
}

void GameMap::showTileOnBoard(GameTile* tile) {
  // A tile that a board already shows keeps its sprites; building them twice would double them.
  if (!board || tile->getParent()) return;
  tile->createTileContent(rows);
  board->addChild(tile, tile->row + 1);
}

void GameMap::rebuildTileContent(GameTile* tile) {
  if (!board) return;
  // Old children go first, or the tile would carry two sets of sprites.
  tile->removeAllChildren();
  tile->createTileContent(rows);
}

bool GameMap::moveTileToNewPosition(GameTile* tile, int c, int r, int c2, int r2) {
  if (c2 == c && r2 == r) return false;
  if (!isInside(c2, r2) || getTileAt(c2, r2)) return false;
  // The new cell takes its reference before the old one lets go, so the tile cannot be freed in
  // between. The tile's own col and row are not updated here.
  storeInCell(c2 + r2 * cols, tile);
  if (isInside(c, r) && getTileAt(c, r) == tile) storeInCell(c + r * cols, nullptr);
  return true;
}

void GameMap::removeTileFromGrid(GameTile* tile) {
  if (!tile) return;
  for (int i = 0; i < cellCount(); ++i) {
    // No early exit, so a tile found in several cells leaves them all.
    if (grid[static_cast<std::size_t>(i)] == tile) storeInCell(i, nullptr);
  }
}

void GameMap::takeOffBoard(GameTile* tile) {
  // Held during the removal, because the board and the grid may own the last references.
  tile->retain();
  tile->removeFromParent();
  removeTileFromGrid(tile);
  tile->release();
}

GameTile* GameMap::getNativeTileFor(int c, int r) const {
  // Searches the list, not the grid, so it still finds a tile that removeTileFromGrid has cleared.
  for (GameTile* tile : tiles) {
    if (tile->col == c && tile->row == r) return tile;
  }
  return nullptr;
}

int GameMap::searchForTileWithEndCode(int code, int start) const {
  // To find the next match, pass the last result plus 1; a negative start means 0.
  for (int i = start < 0 ? 0 : start; i < cellCount(); ++i) {
    const GameTile* tile = grid[static_cast<std::size_t>(i)];
    if (tile && tile->getEndTileCode() == code) return i;
  }
  return -1;
}

// Gives null without a board, and also when the board is not a GridModeBoard.
GridModeBoard* GameMap::getModeBoard() const { return dynamic_cast<GridModeBoard*>(board); }
