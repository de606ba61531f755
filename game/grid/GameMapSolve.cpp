// Joins between neighbouring tiles, the walks along the lines from their ends, and the solved test of each
// game type.
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/TileSceneDelegate.h"
#include "game/grid/TileTables.h"

namespace {

// Both bounds are checked. checkPathForTag answers true for a colour without ends on the board, so
// unused colours in the range do not fail a level.
constexpr int kFirstLineColor = 17;
constexpr int kLastLineColor = 36;

void showNotConnected(bool show) {
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) scene->showNotConnectedError(show);
}

}  // namespace

// Sets all four joins of each grid tile afresh, with null where there is none, so joins from
// before a turn cannot linger. Two tiles are joined only when both have a port on their shared
// side. Walks and open-port counts read these joins, so this has to run before them. Border tiles
// ask for cells beyond the edge, for which getTileAt must answer null.
void GameMap::updateConnections() {
  static constexpr int kSideOrder[4] = {3, 1, 2, 0};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      GameTile* tile = getTileAt(c, r);
      if (!tile) continue;
      for (const int s : kSideOrder) {
        GameTile* joined = nullptr;
        if (tile->hasPortOnSide(s)) {
          GameTile* other = getTileAt(c + TileTables::sideColumnOffset(s), r + TileTables::sideRowOffset(s));
          if (other && other->hasPortOnSide(TileTables::oppositeSide(s))) joined = other;
        }
        tile->connect(s, joined);
      }
    }
  }
}

// Walks from each end of this colour and paints the segments the walk entered. It fails on a loose
// end and, outside the slide worlds, also on an end of another colour, in which case that walk
// paints nothing.
bool GameMap::checkPathForTag(int tag) {
  const int world = GridContext::current().activeWorldID();
  const bool slide = GridWorlds::isSlideWorld(world);
  if (GridWorlds::isColorConnectWorld(world)) {
    // A colour whose line a hint has laid counts as joined.
    for (GameTile* tile : grid) {
      if (tile && tile->getEndTileCode() == tag) {
        if (tile->gotHint) return true;
        break;
      }
    }
  }

  std::vector<GameTile*> ends;
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      GameTile* tile = getTileAt(c, r);
      if (tile && tile->getEndTileCode() == tag) ends.push_back(tile);
    }
  }
  if (ends.empty()) return true;

  bool ok = true;
  for (GameTile* end : ends) {
    const GamePathResult walk = end->getPathResult();
    if (!slide && walk.foreignEnd) {
      ok = false;
      continue;
    }
    if (walk.looseEnd) ok = false;
    if (slide && tag == 3) continue;
    for (int side = 0; side < 4; ++side) {
      for (GameTile* tile : walk.enteredBy[static_cast<std::size_t>(side)]) {
        // A tile with two segments can be entered once for each, so the entry side picks the
        // segment to paint.
        tile->assignToColor(tag, tile->getKeyPortForSide(side));
      }
    }
  }
  return ok;
}

// Clears the previous colouring, so it has to run before the path checks, which paint only the
// lines they reach. Hinted tiles keep their overlay; in the pipe worlds the others take 33 at an
// even index and 32 at an odd one.
void GameMap::grayPipes() {
  const bool shadedCells = GridWorlds::isPipeWorld(GridContext::current().activeWorldID());
  for (int i = 0; i < cellCount(); ++i) {
    GameTile* tile = getTileAtIndex(i);
    if (!tile) continue;
    tile->assignToColor(getLineZERO(), 0);
    tile->assignToColor(getLineZERO(), 1);
    if (!tile->gotHint) tile->assignToColor(shadedCells ? (32 | (i % 2 == 0 ? 1 : 0)) : 0, 2);
  }
}

void GameMap::grayPipesA() {
  for (GameTile* tile : tiles) {
    tile->assignToColor(getLineZERO(), 0);
    tile->assignToColor(getLineZERO(), 1);
  }
}

// Asks every entry of tiles, whether or not it stands in the grid; boardHasOpenConnection asks
// only the grid.
bool GameMap::tilesHaveOpenConnection() const {
  for (const GameTile* tile : tiles) {
    if (tile->numberOfOpenConnections() > 0) return true;
  }
  return false;
}

bool GameMap::boardHasOpenConnection() const {
  for (const GameTile* tile : grid) {
    if (tile && tile->numberOfOpenConnections() > 0) return true;
  }
  return false;
}

bool GameMap::runPathChecks(std::initializer_list<int> tags) {
  // Every colour is checked, for its colouring, even after one has failed.
  bool ok = true;
  for (const int tag : tags) ok = checkPathForTag(tag) && ok;
  return ok;
}

bool GameMap::runPathChecks(int firstTag, int lastTag) {
  bool ok = true;
  for (int tag = firstTag; tag <= lastTag; ++tag) ok = checkPathForTag(tag) && ok;
  return ok;
}

// The first fault in index order sets the indicator: an empty cell shows it, an open piece hides
// it, and later faults leave it alone. The loop still runs to the end because it also resets the
// colour of hinted tiles.
bool GameMap::boardFillCheck(bool linesOk) {
  // The indicator tells the player that every line is done but the board is not covered yet.
  bool r = linesOk;
  if (!r) showNotConnected(false);
  for (int i = 0; i < cellCount(); ++i) {
    GameTile* tile = getTileAtIndex(i);
    if (!tile) {
      if (r) showNotConnected(true);
      r = false;
      continue;
    }
    if (tile->gotHint) {
      // Family times shape count is the ID of the family's shape 0 piece, the end of the line:
      // family 3 gives 60.
      tile->colorTags[0] = GameTile::getEndTileCodeForTileID(tile->family() * TileTables::kShapeCount);
      continue;
    }
    if (tile->shape() == 3 || tile->numberOfOpenConnections() == 0) continue;
    if (r) showNotConnected(false);
    r = false;
  }
  return r;
}

GameMap::CellWalk GameMap::walkOneLineCells() {
  CellWalk walk;
  for (int i = 0; i < cellCount(); ++i) {
    GameTile* tile = getTileAtIndex(i);
    if (!tile) {
      walk.emptyCell = true;
    } else if (tile->shape() == 0) {
      rebuildTileContent(tile);
    } else if (tile->gotHint) {
      tile->colorTags[0] = GameTile::getEndTileCodeForTileID(tile->family() * TileTables::kShapeCount);
    } else if (tile->shape() != 3 && tile->numberOfOpenConnections() > 0) {
      // Counted and not just flagged, since isOneLineSolved treats one loose piece and several
      // differently.
      ++walk.loose;
    }
  }
  return walk;
}

bool GameMap::isOneLineSolved() {
  updateConnections();
  grayPipes();
  bool r = runPathChecks(kFirstLineColor, kLastLineColor);
  const CellWalk first = walkOneLineCells();
  if (first.loose > 0 || first.emptyCell) r = false;
  // With no loose piece or a single one the first verdict stands; a single one has already made it
  // false.
  if (first.loose <= 1) return r;

  // Several loose pieces: let the board drop what the line no longer reaches, then look again.
  if (GridModeBoard* modeBoard = getModeBoard()) modeBoard->cleanupTheMap(false);
  updateConnections();
  grayPipes();
  const bool linesOk = runPathChecks(kFirstLineColor, kLastLineColor);
  const CellWalk second = walkOneLineCells();
  return linesOk && second.loose == 0 && !second.emptyCell;
}

bool GameMap::getIsSolved(GameType type) {
  switch (type) {
    case GameType::Split:
      updateConnections();
      for (const GameTile* tile : tiles) {
        // Split is solved when nothing is joined: a piece with 2 ports needs both of them open.
        if (tile->numberOfOpenConnections() != tile->numberOfAviableConnections()) return false;
      }
      return true;
    case GameType::ColorLoops: {
      updateConnections();
      grayPipes();
      const bool closed = !tilesHaveOpenConnection();
      return runPathChecks({2, 3, 15, 17}) && closed;
    }
    case GameType::ColorTiles:
      updateConnections();
      grayPipes();
      return runPathChecks({2, 3, 15, 17});
    case GameType::PipeLoops: {
      updateConnections();
      grayPipes();
      const bool closed = !boardHasOpenConnection();
      // Run for the colouring alone; only the open ports decide here.
      runPathChecks({2, 3, 15, 17});
      return closed;
    }
    case GameType::PipeConnect: {
      bool hasEndPiece = false;
      for (const GameTile* tile : tiles) {
        if (tile->shape() == 0) {
          hasEndPiece = true;
          break;
        }
      }
      // Recurses once: with a shape 0 piece in play the colours have to match, without one it is
      // enough that no port in the grid is open.
      return getIsSolved(hasEndPiece ? GameType::ColorTiles : GameType::PipeLoops);
    }
    case GameType::Slide:
      updateConnections();
      grayPipes();
      return runPathChecks({3, 2});
    case GameType::ColorConnect:
    case GameType::NumberMaze: {
      updateConnections();
      grayPipes();
      bool r = runPathChecks(kFirstLineColor, kLastLineColor);
      if (type == GameType::NumberMaze) {
        GridModeBoard* modeBoard = getModeBoard();
        // onSolveCheck is asked even when the lines have failed, which folding it into the &&
        // below would prevent.
        const bool boardOk = modeBoard ? modeBoard->onSolveCheck() : true;
        r = r && boardOk;
      }
      r = boardFillCheck(r);
      // boardFillCheck leaves the indicator untouched on success, so it is taken down here.
      if (r) showNotConnected(false);
      return r;
    }
    case GameType::CrossPath:
    case GameType::Blocks: {
      GridModeBoard* modeBoard = getModeBoard();
      return modeBoard && modeBoard->isSolved();
    }
    case GameType::OneLine: return isOneLineSolved();
    default: updateConnections(); return !tilesHaveOpenConnection();
  }
}

void GameMap::onLightStateChanged() {
  if (!traitsOfGameType(gameType).boardFollowsTheme) return;
  if (GridModeBoard* modeBoard = getModeBoard()) modeBoard->updateColors();
}
