// Grid hints: how many a board offers, whether one helps now, and what one hint lays.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/nodes/Node.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/TileSceneDelegate.h"
#include "game/grid/TileTables.h"

namespace {

// A placed piece stands where a level tile wants it: same piece, and a turn that looks the same.
bool placementMatches(const GameTile& placed, const GameTile& wanted) {
  // The IDs must be equal before the turns are compared, so the wanted tile's shape stands for
  // both pieces.
  return placed.tileID == wanted.tileID && TileTables::turnsMatch(wanted.shape(), placed.dir, wanted.dir);
}

// possibleHintNumber, canUseHint and grantTurnHint share this test, so the count, the offer and
// the choice agree on which tiles qualify.
bool isTurnHintable(const GameTile* tile) { return tile->flagH && tile->isHintUsefull(GameType::None); }

template <typename T>
T* pickRandom(const std::vector<T*>& items) {
  // The list must not be empty, or the remainder would divide by zero; both callers return -1
  // first in that case.
  return items[static_cast<std::size_t>(lrand48() % static_cast<long>(items.size()))];
}

// The side a line end's port faces to reach a neighbouring cell (dc, dr).
int endDirTowards(int dc, int dr) {
  // Rows grow downward, so (0, 1) is the cell below. The same cell, a diagonal or a cell farther
  // away gives -1.
  if (dc == 0 && dr == 1) return 0;
  if (dc == 0 && dr == -1) return 2;
  if (dc == 1 && dr == 0) return 3;
  if (dc == -1 && dr == 0) return 1;
  return -1;
}

}  // namespace

std::vector<GameTile*> GameMap::hintableTrayPieces() const {
  std::vector<GameTile*> pieces;
  for (GameTile* tile : tiles) {
    if (!tile->flagH) continue;
    // layOutGrid sets a level tile's col and row to its file cell, so this looks up what now
    // stands in the solution cell. An empty cell and a wrong piece both make the tile a candidate.
    const GameTile* placed = getTileAt(tile->col, tile->row);
    if (!placed || !placementMatches(*placed, *tile)) pieces.push_back(tile);
  }
  return pieces;
}

bool GameMap::isHintableBlocker(const GameTile* tile) const {
  // Null is accepted because callers run this over raw grid cells, which may be empty.
  return tile && !tile->flagE && !tile->flagH && !tile->isEndTile();
}

int GameMap::totalAviableHints(GameType type) {
  // A count of 0 is kept too, since only a negative value is worked out again. Once it is set, the
  // type passed in no longer matters.
  if (totalHints < 0) totalHints = possibleHintNumber(type);
  return totalHints;
}

int GameMap::possibleHintNumber(GameType type) {
  switch (traitsOfGameType(type).hint) {
    case HintRule::TrayPieces: return static_cast<int>(hintableTrayPieces().size());
    case HintRule::SlideBlockers:
      return static_cast<int>(
          std::count_if(grid.begin(), grid.end(), [this](const GameTile* t) { return isHintableBlocker(t); }));
    case HintRule::ColorLines:
      // Counts line ends, two to a line, and one hint lays a whole line. The division rounds down:
      // 5 useful ends give 2 hints.
      return static_cast<int>(
                 std::count_if(grid.begin(), grid.end(),
                               [type](const GameTile* t) { return t && t->shape() == 0 && t->isHintUsefull(type); })) /
             2;
    case HintRule::ExpandBoard: {
      GridModeBoard* modeBoard = getModeBoard();
      return modeBoard ? modeBoard->canGetHint() : 0;
    }
    // The path-drawing and blocks boards count the wrong tiles here; their own limits decide whether to offer.
    case HintRule::TurnTiles:
    case HintRule::PathBoard:
    case HintRule::BlocksBoard: break;
  }
  return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), isTurnHintable));
}

bool GameMap::canUseHint(GameType type) {
  GridModeBoard* modeBoard = getModeBoard();
  switch (traitsOfGameType(type).hint) {
    case HintRule::TrayPieces: return !hintableTrayPieces().empty();
    case HintRule::SlideBlockers:
      return std::any_of(grid.begin(), grid.end(), [this](const GameTile* t) { return isHintableBlocker(t); });
    case HintRule::ColorLines:
      return std::any_of(grid.begin(), grid.end(),
                         [type](const GameTile* t) { return t && t->shape() == 0 && t->isHintUsefull(type); });
    case HintRule::PathBoard: return modeBoard && modeBoard->aviableHints() != 0;
    case HintRule::ExpandBoard:
    case HintRule::BlocksBoard: return modeBoard && modeBoard->canGetHint() != 0;
    case HintRule::TurnTiles: break;
  }
  return std::any_of(tiles.begin(), tiles.end(), isTurnHintable);
}

// Test the result against -1, not for zero: a drag hint returns an index into `tiles`, the slide,
// colour line, path and turn hints return 0, and the expand and blocks boards pass on what getHint
// gives.
int GameMap::grantHint(GameType type) {
  switch (traitsOfGameType(type).hint) {
    case HintRule::TrayPieces: return grantDragHint();
    case HintRule::SlideBlockers: return grantSlideHint();
    case HintRule::ColorLines: return grantColorLineHint();
    case HintRule::PathBoard: {
      // The line modes' hints are the path board's; one asked of the map (a hint paid before a restart, laid
      // again) is laid by the board without charging.
      GridModeBoard* modeBoard = getModeBoard();
      if (!modeBoard) return -1;
      modeBoard->grantFreeHint();
      return 0;
    }
    case HintRule::ExpandBoard:
    case HintRule::BlocksBoard: {
      GridModeBoard* modeBoard = getModeBoard();
      return modeBoard ? modeBoard->getHint() : -1;
    }
    case HintRule::TurnTiles: break;
  }
  return grantTurnHint();
}

int GameMap::grantDragHint() {
  const std::vector<GameTile*> candidates = hintableTrayPieces();
  if (candidates.empty()) return -1;
  GameTile* piece = pickRandom(candidates);
  // The level tile stays in `tiles` as the record of the solution; a copy of it goes on the board.
  GameTile* copy = GameTile::create(piece);
  if (!copy) return -1;
  copy->minimizeData();
  TileSceneDelegate* scene = TileSceneDelegate::current();
  if (GameTile* held = getTileAt(piece->col, piece->row)) {
    // The piece is handed to the tray while its cell still holds a reference to it; takeOffBoard
    // comes after.
    if (scene) scene->returnDragData(held);
    takeOffBoard(held);
  }
  removeInvalidTile(copy);
  // setGameTileAt counts rows from the bottom, so the row is flipped: with 5 rows, row 1 is passed
  // as 3 and lands in row 1 again.
  setGameTileAt(copy, piece->col, rows - 1 - piece->row);
  copy->setGotHint(true);
  // With gotHint set and flagH cleared, removeInvalidTile passes over this copy later. The level
  // tile keeps its own flagH, so hintableTrayPieces goes on checking the cell.
  copy->flagH = false;
  const auto found = std::find(tiles.begin(), tiles.end(), piece);
  return found == tiles.end() ? -1 : static_cast<int>(found - tiles.begin());
}

void GameMap::removeInvalidTile(GameTile* copy) {
  if (!copy) return;
  TileSceneDelegate* scene = TileSceneDelegate::current();
  // A piece left in the tray covers the copy, so nothing need come back. Without a scene the
  // search still runs, and a misplaced piece is just taken off.
  if (scene && scene->getDragCounter(copy) > 0) return;
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      GameTile* placed = getTileAt(c, r);
      if (!placed || !placed->flagH || placed->gotHint || placed->dir != copy->dir || placed->tileID != copy->tileID) {
        continue;
      }
      // A piece that stands where a level tile wants it is left alone; only a misplaced one is taken back.
      const bool wanted = std::any_of(tiles.begin(), tiles.end(), [placed](const GameTile* t) {
        return t->col == placed->col && t->row == placed->row && placementMatches(*placed, *t);
      });
      if (wanted) continue;
      if (scene) scene->returnDragData(placed);
      takeOffBoard(placed);
      return;
    }
  }
}

int GameMap::grantSlideHint() {
  // The loop walks a snapshot because takeOffBoard changes the board's cells as it goes. One hint
  // clears every blocker, not just one.
  const std::vector<GameTile*> cells = grid;
  bool removed = false;
  for (GameTile* tile : cells) {
    if (!isHintableBlocker(tile)) continue;
    takeOffBoard(tile);
    removed = true;
  }
  return removed ? 0 : -1;
}

int GameMap::grantColorLineHint() {
  // The answer is dropped; the call is there to walk the lines before their ends are asked for
  // path results below.
  getIsSolved(GameType::ColorConnect);
  GameTile* found = nullptr;
  for (int c = 0; c < cols && !found; ++c) {
    for (int r = 0; r < rows; ++r) {
      GameTile* tile = getTileAt(c, r);
      if (!tile || tile->shape() != 0 || !tile->isHintUsefull(GameType::ColorConnect)) continue;
      const GamePathResult walk = tile->getPathResult();
      // A finished line has at least two tiles and stops on another end. The size test matters
      // because a walk that never left its start also has an end as its last tile.
      if (walk.visited.size() < 2 || walk.visited.back()->shape() != 0) {
        found = tile;
        break;
      }
    }
  }
  if (!found) return -1;

  const int family = found->family();
  const int endID = found->tileID;
  const std::vector<GameTile*> level = tiles;
  for (GameTile* tile : level) {
    if (tile->family() != family) continue;
    // Both ends of a line have shape 0 and the same family, hence the same ID, so this branch runs
    // for each of them. Other tiles of the family are cells of the solution path.
    if (tile->tileID == endID) {
      tile->setGotHint(true);
      for (const GameTile* next : level) {
        if (next->family() != family || next->tileID == endID) continue;
        // File cells are compared, not current ones. An end at (2, 3) with a path cell at (2, 4)
        // gives (0, 1), so direction 0; the first neighbour in file order wins.
        const int d = endDirTowards(next->nativeCol - tile->nativeCol, next->nativeRow - tile->nativeRow);
        if (d < 0) continue;
        tile->setDir(d);
        break;
      }
      rebuildTileContent(tile);
      tile->setPathVisible(true);
      continue;
    }
    // A cell of the solution path gets a locked piece of the line's colour.
    GameTile* piece = GameTile::create();
    if (!piece) continue;
    // An ID is family times shapes per family, plus shape: with 20 shapes, family 12 gives 12 * 20
    // + 3 = 243.
    piece->setID(family * TileTables::kShapeCount + 3);
    piece->setDir(0);
    piece->solutionDir = 0;
    piece->nativeCol = piece->col = tile->nativeCol;
    piece->nativeRow = piece->row = tile->nativeRow;
    piece->setMap(this);
    piece->setGotHint(true);
    if (GameTile* held = getTileAt(piece->col, piece->row)) held->removeFromParent();
    // The new piece is not added to `tiles`, so the map keeps it only through its grid cell, and
    // it goes when the grid is released.
    setGameTileAt(piece, piece->col, rows - 1 - piece->row);
  }
  if (GridModeBoard* modeBoard = getModeBoard()) modeBoard->cleanupTheMap(true);
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) scene->onTileUpdated(nullptr);
  return 0;
}

int GameMap::grantTurnHint() {
  std::vector<GameTile*> candidates;
  std::copy_if(tiles.begin(), tiles.end(), std::back_inserter(candidates), isTurnHintable);
  if (candidates.empty()) return -1;
  pickRandom(candidates)->grantHint();
  return 0;
}
