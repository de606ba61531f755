// Undo and the line hints of Number Maze and One Line: undo walks the line back to its last numbered cell (or
// to the start), a hint lays part of the level's solution line and locks it.
#include <algorithm>

#include "game/boards/TouchControlledMap.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/TileTables.h"

namespace {

constexpr int kShapeDot = 0;
constexpr int kShapeWall = 4;
constexpr int kShapeLineEnd = 15;
constexpr float kUndoSpeed = 0.2f;

bool isDrawnPiece(const GameTile* tile) {
  const int shape = tile->shape();
  return shape == 1 || shape == 8 || shape == kShapeLineEnd;
}

bool inOneLineWorld() { return GridWorlds::isOneLineWorld(GridContext::current().activeWorldID()); }

bool inNumberMazeWorld() { return GridWorlds::isNumberMazeWorld(GridContext::current().activeWorldID()); }

// The tile shows what the solution tile shows in its cell: same piece, same turn.
bool matchesSolution(const GameTile* tile, const GameTile* solution) {
  // A solution tile's solved turn is in solutionDir, so that is compared instead of its dir. A
  // null solution counts as a mismatch.
  return solution && tile->tileID == solution->tileID && tile->dir == solution->solutionDir;
}

}  // namespace

// --- Undo ----------------------------------------------------------------------------------------------------------

bool TouchControlledMap::onUndoButtonClicked() {
  // Walks the line from its free end back toward the start. Returns false when there is nothing to
  // work on, true when the line is empty or fully undone, and otherwise whether the new end is the
  // cell numbered 0.
  if (!map_ || !inNumberWorld() || !sceneAllowsDrawing()) return false;
  notify(nullptr);
  GameTile* start = startDot();
  if (!start) {
    notify(nullptr);
    return false;
  }
  const Path path(start);
  if (path.size() <= 1) {
    notify(nullptr);
    return true;
  }
  const bool oneLine = inOneLineWorld();
  int removed = 0;
  int stop = -1;
  for (int k = path.size() - 1; k >= 1; --k) {
    GameTile* tile = path.at(k);
    const bool isStop = oneLine ? numberAt(tile) == 0 : numberAt(tile) >= 0;
    // The current end is no stop, or undo on a numbered cell would remove nothing. In Number Maze,
    // with numbers at positions 0, 3 and 5 of a six-tile line, positions 5 and 4 go and 3 becomes
    // the end.
    if (k != path.size() - 1 && isStop) {
      stop = k;
      break;
    }
    // The tile right after a locked one is kept, so undo never reaches into the locked part.
    if (path.at(k - 1)->gotHint) {
      stop = k;
      break;
    }
    if (isDrawnPiece(tile)) {
      map_->removeTileFromGrid(tile);
      runKillAnimation(tile, removed, kUndoSpeed);
    } else {
      tile->setPathVisible(false);
    }
    ++removed;
    if (k == 1) {
      start->setPathVisible(false);
      notify(nullptr);
      return true;
    }
  }
  // The loop either returns at k == 1 or sets stop, so stop is at least 1 and stop - 1 is a valid
  // position.
  GameTile* end = path.at(stop);
  const GridCell before{path.at(stop - 1)->col, path.at(stop - 1)->row};
  if (isDrawnPiece(end)) {
    makeLineEnd(end, before);
  } else {
    faceToward(end, before);
  }
  rebuild(end);
  notify(nullptr);
  return numberAt(end) == 0;
}

// --- Hint limits ---------------------------------------------------------------------------------------------------

int TouchControlledMap::maxAviableHints() {
  if (!map_) return 0;
  // A 5 by 5 board with 3 locked walls gives 25 - 1 - 3 = 21, so one hint lays up to 21 / 3 = 7
  // cells.
  if (inOneLineWorld()) {
    int walls = 0;
    for (int i = 0; i < map_->cellCount(); ++i) {
      const GameTile* tile = map_->getTileAtIndex(i);
      if (tile && tile->gotHint && tile->shape() == kShapeWall) ++walls;
    }
    return map_->cellCount() - 1 - walls;
  }
  int top = 0;
  for (const int n : numberGrid) top = std::max(top, n);
  return top;
}

// What is left to lay: empty cells in One Line, numbers beyond the last one reached in Number
// Maze. With a top of 9 and a line whose last numbered cell is 4, the result is 5.
int TouchControlledMap::aviableHints() {
  if (!map_) return 0;
  if (inOneLineWorld()) {
    int empty = 0;
    for (int i = 0; i < map_->cellCount(); ++i) {
      if (!map_->getTileAtIndex(i)) ++empty;
    }
    return empty;
  }
  notify(nullptr);
  const int top = maxAviableHints();
  GameTile* start = startDot();
  if (!start) return top;
  const Path path(start);
  for (int i = path.size() - 1; i >= 1; --i) {
    const int n = numberAt(path.at(i));
    if (n >= 0) return n > 0 ? top - n : top;
  }
  return top;
}

// --- Hints ---------------------------------------------------------------------------------------------------------

void TouchControlledMap::grantHint() {
  if (GameDB::getInstance()->getHints() < 1) return;
  if (inOneLineWorld()) {
    layOneLineHint();
  } else if (inNumberMazeWorld()) {
    layNumberMazeHint(true);
  }
}

void TouchControlledMap::grantFreeHint() {
  if (inOneLineWorld()) {
    layOneLineHint();
  } else if (inNumberMazeWorld()) {
    layNumberMazeHint(false);
  }
}

// A locked piece or a dot blocks the cell. Another occupant is dropped before the copy goes in,
// and the copy takes the solved turn.
GameTile* TouchControlledMap::enterSolutionCopy(GameTile* solution) {
  if (GameTile* occupant = map_->getTileAt(solution->col, solution->row)) {
    if (occupant->gotHint || occupant->shape() == kShapeDot) return nullptr;
    dropNow(occupant);
  }
  GameTile* copy = GameTile::create(solution);
  if (!copy) return nullptr;
  copy->setMap(map_);
  copy->setDir(solution->solutionDir);
  // The row passed here is flipped: on a board of 6 rows, row 0 goes in as 5.
  map_->setGameTileAt(copy, copy->col, map_->rows - 1 - copy->row);
  return copy;
}

void TouchControlledMap::layOneLineHint() {
  if (!map_) return;
  const int perHint = maxAviableHints() / 3;
  GameTile* start = startDot();
  if (!start) {
    runAutocompletion();
    return;
  }
  GameTile* anchor = start;
  GridCell from{start->col, start->row};
  {
    const Path path(start);
    int k = -1;
    for (int i = 0; i < path.size(); ++i) {
      const GameTile* tile = path.at(i);
      if (!matchesSolution(tile, map_->getNativeTileFor(tile->col, tile->row))) {
        k = i;
        break;
      }
    }
    if (k < 0) {
      anchor = path.at(path.size() - 1);
      from = GridCell{};
    } else {
      // Starting at 1 keeps the start tile even when it is the one that differs. With k = 4 in a
      // line of 8, the drawn pieces from 4 to 7 go, 3 becomes the anchor and 2 the cell it was
      // entered from.
      for (int i = std::max(k, 1); i < path.size(); ++i) {
        GameTile* tile = path.at(i);
        if (!isDrawnPiece(tile)) continue;
        map_->removeTileFromGrid(tile);
        runKillAnimation(tile, i - k, 1.0f);
      }
      if (k >= 2) {
        anchor = path.at(k - 1);
        from = GridCell{path.at(k - 2)->col, path.at(k - 2)->row};
      }
    }
  }
  // Asked after the removals, so that the cells they freed count as empty.
  const int count = std::min(perHint, aviableHints());
  if (count == 0) return;
  // A cell without a solution tile means the level data and the line disagree: the hint stops there rather than
  // guess a piece.
  GameTile* solution = map_->getNativeTileFor(anchor->col, anchor->row);
  if (!solution) return;
  anchor->setID(solution->tileID);
  anchor->setDir(solution->solutionDir);
  rebuild(anchor);
  anchor->setGotHint(true);
  for (int laid = 0; laid < count; ++laid) {
    const GridCell next = anchor->leadsTo(from);
    if (next.col < 0 || !map_->isInside(next.col, next.row)) break;
    GameTile* nextSolution = map_->getNativeTileFor(next.col, next.row);
    if (!nextSolution) break;
    GameTile* copy = enterSolutionCopy(nextSolution);
    if (!copy) break;
    // With a count of 7, the first six copies are locked and the seventh stays unlocked as the
    // line's end.
    if (laid + 1 < count) copy->setGotHint(true);
    rebuild(copy);
    from = GridCell{anchor->col, anchor->row};
    anchor = copy;
  }
  notify(nullptr);
  {
    // When the laying loop breaks off early, the end is still locked. It is unlocked here because
    // runAutocompletion passes over locked tiles.
    const Path path(start);
    GameTile* last = path.at(path.size() - 1);
    if (last->gotHint) {
      last->setGotHint(false);
      rebuild(last);
    }
  }
  runAutocompletion();
}

// Counts in numbers instead of cells: locks the line up to its last numbered cell that matches the
// solution, removes the rest, then lays solution tiles until enough further numbers are reached.
// map_->tiles is read as the solution in line order, position by position against the path.
void TouchControlledMap::layNumberMazeHint(bool charge) {
  if (!map_) return;
  const int perHint = maxAviableHints() / 3;
  int c = std::min(std::max(perHint, 1), aviableHints());
  if (c == 0) return;
  GameTile* start = startDot();
  if (!start) {
    notify(nullptr);
    runAutocompletion();
    return;
  }
  const std::vector<GameTile*>& line = map_->tiles;
  int lastNumber = 0;
  int lastAt = 0;
  {
    const Path path(start);
    // Only a cell that already matches the solution can keep its number: a number reached by another route
    // must not hand its cell another cell's piece.
    for (int j = 0; j < path.size() && j < static_cast<int>(line.size()); ++j) {
      const GameTile* tile = path.at(j);
      const GameTile* solution = line[static_cast<std::size_t>(j)];
      if (tile->col != solution->col || tile->row != solution->row || tile->dir != solution->solutionDir ||
          tile->tileID != solution->tileID)
        break;
      if (numberAt(tile) >= 0) {
        lastNumber = numberAt(tile);
        lastAt = j;
      }
    }
    for (int j = 0; j <= lastAt && j < path.size(); ++j) {
      GameTile* tile = path.at(j);
      const GameTile* solution = line[static_cast<std::size_t>(j)];
      tile->setID(solution->tileID);
      tile->setDir(solution->solutionDir);
      if (tile->shape() == kShapeDot) tile->setPathVisible(true);
      tile->setGotHint(true);
      rebuild(tile);
    }
    // Locked pieces go too, since enterSolutionCopy would refuse their cells.
    for (int j = lastAt + 1; j < path.size(); ++j) {
      GameTile* tile = path.at(j);
      if (isDrawnPiece(tile)) {
        map_->removeTileFromGrid(tile);
        runKillAnimation(tile, j - lastAt - 1, 1.0f);
      } else {
        tile->setPathVisible(false);
      }
      // c was computed while these numbers still counted as reached, so they are added back. With
      // a top of 9, a line at 8 and a match up to 4, c starts at 1 and grows to 5; t is then
      // min(5, 3) = 3.
      if (numberAt(tile) >= 0) ++c;
    }
  }
  int t = std::min(c, perHint);
  bool skipping = true;
  for (std::size_t i = 0; i < line.size(); ++i) {
    GameTile* solution = line[i];
    const int number = numberAt(solution);
    if (skipping) {
      if (number == lastNumber) skipping = false;
      continue;
    }
    const bool numbered = number >= 0;
    // A numbered cell is locked only while more numbers are to follow. With t = 3 after number 4,
    // numbers 5 and 6 are locked, and 7 stays unlocked and ends the hint.
    const bool keep = !numbered || t > 1;
    if (isDrawnPiece(solution)) {
      GameTile* copy = enterSolutionCopy(solution);
      if (!copy) break;
      if (keep) {
        copy->setGotHint(true);
      } else if (i > 0) {
        // Only the copy becomes a line end; the solution tile keeps its shape and turn for later
        // comparisons.
        makeLineEnd(copy, GridCell{line[i - 1]->col, line[i - 1]->row});
      }
      rebuild(copy);
    } else if (solution->shape() == kShapeDot) {
      if (GameTile* dot = map_->getTileAt(solution->col, solution->row)) {
        dot->setDir(solution->solutionDir);
        dot->setPathVisible(true);
        dot->setGotHint(keep);
        rebuild(dot);
      }
    }
    if (!keep) break;
    if (numbered) --t;
  }
  if (charge) GameDB::getInstance()->setHints(GameDB::getInstance()->getHints() - 1);
  notify(nullptr);
  runAutocompletion();
}
