// Reading a map's slice of the level data into tiles, the per-mode rewriting of the parsed tiles, and the
// preparation of the board before each play.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/LevelSlice.h"
#include "game/grid/TileTables.h"

namespace {

constexpr int kUnreadableData = 0;

// The first two Beginner maps of the plain loop worlds only untwist a few pieces, to ease the player in.
bool isGentleStart(const GridContext& context) {
  return (context.activeMapID() == 0 || context.activeMapID() == 1) &&
         GridWorlds::isPlainLoopWorld(context.activeWorldID()) && context.difficulty() == 0;
}

// Which tiles a play starts with on the board.
bool startsOnBoard(const GameTile& tile, GameType type, bool& firstEndSeen) {
  switch (type) {
    case GameType::PipeConnect: return !tile.flagH;
    case GameType::ColorConnect:
    case GameType::NumberMaze: return tile.shape() == 0;
    // Cross Path: the sources, and the walls a level lists (each owns its cell, so no branch can cross it).
    case GameType::CrossPath: return tile.shape() == 13 || tile.shape() == 4;
    case GameType::OneLine:
      if (tile.shape() != 0 || firstEndSeen) return false;
      firstEndSeen = true;
      return true;
    default: return true;
  }
}

long long cellKey(int col, int row) { return (static_cast<long long>(col) << 32) ^ static_cast<unsigned>(row); }

}  // namespace

namespace {

// What of a parsed slice is damaged, for one warning; empty when nothing is.
std::string describeDamage(const LevelSlice& slice) {
  std::string out;
  const auto add = [&out](int count, const char* what) {
    if (count == 0) return;
    out += (out.empty() ? "" : ", ") + std::to_string(count) + " " + what;
  };
  add(slice.controlBytes, "control bytes");
  add(slice.strayFields, "fields before the first tile");
  add(slice.droppedTiles, "tiles far off the board");
  add(slice.hugeTileIDs, "unknown tile IDs");
  std::unordered_map<long long, int> seen;
  int doubled = 0;
  for (const SliceTile& tile : slice.tiles) {
    if (seen[cellKey(tile.col, tile.row)]++ == 1) ++doubled;
  }
  add(doubled, "cells with two tiles");
  return out;
}

// The board the tiles span, in cells.
std::pair<int, int> spanOf(const std::vector<GameTile*>& tiles) {
  if (tiles.empty()) return {0, 0};
  int minCol = INT_MAX, maxCol = INT_MIN, minRow = INT_MAX, maxRow = INT_MIN;
  for (const GameTile* tile : tiles) {
    minCol = std::min(minCol, tile->nativeCol);
    maxCol = std::max(maxCol, tile->nativeCol);
    minRow = std::min(minRow, tile->nativeRow);
    maxRow = std::max(maxRow, tile->nativeRow);
  }
  return {maxCol - minCol + 1, maxRow - minRow + 1};
}

}  // namespace

void GameMap::loadDataFromFile(GameType type) {
  if (loaded) return;
  GridContext& context = GridContext::current();
  const std::string& data = context.levelData();
  const SliceRange range = clipSliceRange(data.size(), dataStart, dataLength);
  if (data.empty() || range.length == 0) {
    context.reportDataError(kUnreadableData);
    return;
  }
  if (dataLength > kMaxSliceLength) {
    // Reading it would make a map of whatever text follows; the map is treated as missing instead.
    TL_LOG_WARN("map " + name + ": its slice claims " + std::to_string(dataLength) +
                " characters, more than any board needs; the map is left out");
    loaded = true;
    context.reportDataError(kUnreadableData);
    return;
  }
  if (!range.complete) context.reportDataError(kUnreadableData);
  loadDataFromText(std::string_view(data).substr(range.start, range.length), type);
  if (const auto [spanCols, spanRows] = spanOf(tiles); spanCols > kMaxBoardColumns || spanRows > kMaxBoardRows) {
    TL_LOG_WARN("map " + name + ": its board of " + std::to_string(spanCols) + " x " + std::to_string(spanRows) +
                " cells is larger than the play area shows; the map is left out");
    context.reportDataError(kUnreadableData);
    for (GameTile* tile : tiles) tile->release();
    tiles.clear();
  }
}

void GameMap::loadDataFromText(std::string_view slice, GameType type) {
  if (loaded) return;
  loaded = true;
  const LevelSlice parsed = parseLevelSlice(slice);
  if (parsed.strayFields > 0 || parsed.droppedTiles > 0) {
    GridContext::current().reportDataError(kUnreadableData);
  }
  if (const std::string damage = describeDamage(parsed); !damage.empty()) {
    TL_LOG_WARN("map " + name + ": damaged level data (" + damage + ")");
  }
  tiles.reserve(parsed.tiles.size());
  for (const SliceTile& source : parsed.tiles) {
    GameTile* tile = GameTile::create();
    if (!tile) continue;
    tile->retain();
    tile->nativeCol = tile->col = source.col;
    tile->nativeRow = tile->row = source.row;
    if (source.hasID) tile->setID(source.tileID);
    if (source.hasDir) {
      tile->setDir(source.dir);
      tile->loadDir = source.dir;
    }
    tile->markValue = source.markValue;
    // A quarter-turn count like `dir` (the blocks rewrite below takes its masks from the IDs instead).
    tile->solutionDir = source.solutionDir % 4;
    tile->flagE = source.flagE;
    tile->flagH = source.flagH;
    tiles.push_back(tile);
  }
  fixBullshit(type);
}

void GameMap::fixBullshit(GameType type) {
  switch (type) {
    case GameType::PipeConnect: rewriteDragTiles(); break;
    case GameType::ColorConnect: rewriteColorLineTiles(); break;
    case GameType::NumberMaze:
    case GameType::OneLine: rewritePathTiles(); break;
    case GameType::Blocks: rewriteBlockTiles(); break;
    default: break;
  }
}

void GameMap::rewriteDragTiles() {
  // The file marks the pieces that stay on the board; the other straight, corner, three-way, four-way and
  // crossing pieces start in the tray.
  for (GameTile* tile : tiles) {
    const int shape = tile->shape();
    const bool trayShape = shape == 1 || shape == 8 || shape == 10 || shape == 13 || shape == 14;
    tile->flagH = (trayShape && !tile->isEndTile()) ? !tile->flagH : false;
    tile->minimizeData();
  }
  for (GameTile* tile : tiles) tile->setID(tile->shape() + 8 * TileTables::kShapeCount);
}

void GameMap::rewritePathTiles() {
  for (GameTile* tile : tiles) {
    tile->setID(tile->tileID + 10 * TileTables::kShapeCount);
    if (tile->shape() == 0) tile->markValue |= 1;
  }
}

void GameMap::rewriteColorLineTiles() {
  // Colours come as families 0..19; a tile of any other family has no colour to map and is left out.
  std::vector<GameTile*> kept;
  std::vector<int> fileFamilies;
  for (GameTile* tile : tiles) {
    const int family = tile->family();
    if (family < 0 || family >= TileTables::kShapeCount) {
      tile->release();
      continue;
    }
    kept.push_back(tile);
    fileFamilies.push_back(family);
  }
  if (kept.size() != tiles.size()) GridContext::current().reportDataError(kUnreadableData);
  tiles = std::move(kept);

  for (GameTile* tile : tiles) {
    tile->setID(tile->tileID + 10 * TileTables::kShapeCount);
    tile->setDir(0);
    tile->solutionDir = 0;
    tile->loadDir = 0;
  }

  // Shuffle the first 14 colours; the last six never move.
  int permutation[TileTables::kShapeCount];
  std::iota(std::begin(permutation), std::end(permutation), 0);
  for (int swap = 0; swap < 20; ++swap) {
    long a = 0;
    long b = 0;
    do {
      a = lrand48() % 14;
      b = lrand48() % 14;
    } while (a == b);
    std::swap(permutation[a], permutation[b]);
  }

  int rankOfFamily[TileTables::kShapeCount];
  std::fill(std::begin(rankOfFamily), std::end(rankOfFamily), -1);
  int nextRank = 0;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    int& rank = rankOfFamily[fileFamilies[i]];
    if (rank < 0) rank = nextRank++;
    tiles[i]->setID(tiles[i]->shape() + (10 + permutation[rank]) * TileTables::kShapeCount);
  }
}

void GameMap::rewriteBlockTiles() {
  // The file gives a block cell as group * 16 + its own open sides; joins to cells of other groups are added
  // so that each cell draws the outline of its piece.
  constexpr int kNeutralFirst = 860;
  constexpr int kNeutralLast = 879;
  const auto isNeutral = [](const GameTile* tile) {
    return tile->tileID >= kNeutralFirst && tile->tileID <= kNeutralLast;
  };

  std::vector<int> ownMasks;
  ownMasks.reserve(tiles.size());
  for (GameTile* tile : tiles) {
    const int mask = tile->tileID % 16;
    const int group = tile->tileID / 16;
    ownMasks.push_back(mask);
    if (mask == 0) tile->markValue = 2;
    const TileTables::MaskPose pose = TileTables::poseForMask(mask);
    tile->setID(pose.shape + (group + 31) * TileTables::kShapeCount);
    tile->setDir(pose.dir);
    tile->loadDir = pose.dir;
    tile->solutionDir = mask;
  }

  for (GameTile* tile : tiles) {
    if (!isNeutral(tile)) tile->markValue |= tile->family() * 4 - 120;
  }

  std::unordered_map<long long, GameTile*> byCell;
  for (GameTile* tile : tiles) byCell.emplace(cellKey(tile->col, tile->row), tile);
  const auto tileAt = [&byCell](int col, int row) -> GameTile* {
    const auto found = byCell.find(cellKey(col, row));
    return found == byCell.end() ? nullptr : found->second;
  };

  struct Side {
    int dc;
    int dr;
    int bit;
  };
  static constexpr Side kSides[4] = {{0, -1, 8}, {0, 1, 2}, {-1, 0, 4}, {1, 0, 1}};
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    GameTile* tile = tiles[i];
    int mask = ownMasks[i];
    for (const Side& side : kSides) {
      const GameTile* other = tileAt(tile->col + side.dc, tile->row + side.dr);
      if (other && other->family() != tile->family() && !isNeutral(other)) mask |= side.bit;
    }
    const TileTables::MaskPose pose = TileTables::poseForMask(mask);
    tile->setID(pose.shape + tile->family() * TileTables::kShapeCount);
    tile->setDir(pose.dir);
    tile->loadDir = pose.dir;
  }
}

void GameMap::prepareTileMap(GameType type) {
  loadDataFromFile(type);
  releaseGrid();
  grayPipesA();

  const bool anyMarked = std::any_of(tiles.begin(), tiles.end(), [](const GameTile* t) { return t->flagH; });
  if (!anyMarked && !traitsOfGameType(type).slide) {
    for (GameTile* tile : tiles) tile->flagH = true;
    const bool anySolved =
        std::any_of(tiles.begin(), tiles.end(), [](const GameTile* t) { return t->solutionDir != 0; });
    // A level without solved directions is stored in its solved pose.
    if (!anySolved) {
      for (GameTile* tile : tiles) tile->solutionDir = tile->dir;
    }
  }

  const GridContext& context = GridContext::current();
  const bool gentle = isGentleStart(context);
  for (GameTile* tile : tiles) {
    if (gentle) {
      const int shape = tile->shape();
      if (shape == 1 || shape == 10) {
        tile->setDir(tile->dir <= 0 ? 3 : tile->dir - 1);
        tile->minimizeData();
      }
    } else if (traitsOfGameType(type).scrambled) {
      tile->setDir(static_cast<int>(lrand48() % 4));
      tile->minimizeData();
    }
  }
  layOutGrid(type);
}

void GameMap::loadAsWritten(std::string_view slice) {
  loadDataFromText(slice, GameType::None);
  releaseGrid();
  grayPipesA();
  layOutGrid(GameType::None);
}

void GameMap::layOutGrid(GameType type) {
  cols = 0;
  rows = 0;
  int minCol = INT_MAX;
  int minRow = INT_MAX;
  for (const GameTile* tile : tiles) {
    minCol = std::min(minCol, tile->nativeCol);
    minRow = std::min(minRow, tile->nativeRow);
    cols = std::max(cols, tile->nativeCol + 1);
    rows = std::max(rows, tile->nativeRow + 1);
  }
  if (tiles.empty()) {
    minCol = 0;
    minRow = 0;
  }
  cols -= minCol;
  rows -= minRow;
  if (cols <= 0 || rows <= 0) {
    cols = 0;
    rows = 0;
  }
  grid.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), nullptr);

  bool firstEndSeen = false;
  for (GameTile* tile : tiles) {
    tile->setMap(this);
    tile->nativeCol -= minCol;
    tile->nativeRow -= minRow;
    tile->col = tile->nativeCol;
    tile->row = tile->nativeRow;
    if (startsOnBoard(*tile, type, firstEndSeen)) setGameTileAt(tile, tile->col, rows - 1 - tile->row);
  }
}

void GameMap::clearTMP() {
  releaseGrid();
  for (GameTile* tile : tiles) {
    tile->setGotHint(false);
    tile->clearConnections();
    tile->col = tile->nativeCol;
    tile->row = tile->nativeRow;
    // A tile that never left a scene still carries the play's turns; the next play starts from the file's.
    tile->restoreLoadDir();
  }
  board = nullptr;
}
