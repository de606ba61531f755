/*
 * Checks stored levels of the line-drawing modes from three sides. lineRuleError reads the tile
 * list as plain data, proveLineLevel plays the stored line on the real board with made-up touches,
 * and countLineSolutions hands the bare board to solvers that look for a second answer. All of
 * them take the order of the tile list as the order of the line, so the list must not be re-sorted
 * on the way in. The play swaps in its own scene and log sink and puts the earlier ones back
 * before it returns.
 */
#include "tools/levelgen/LineProof.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "game/boards/ModeBoards.h"
#include "game/boards/PathStrokes.h"
#include "game/boards/TouchControlledMap.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/ModeBoardFactory.h"
#include "game/grid/TileSceneDelegate.h"
#include "game/grid/TileTables.h"
#include "tools/levelgen/modes/ColorLines.h"
#include "tools/levelgen/modes/ColorLinesFrontier.h"
#include "tools/levelgen/modes/LinePath.h"

namespace levelgen {
namespace {

constexpr GameType kColourConnect = GameType::ColorConnect;
constexpr GameType kNumberMaze = GameType::NumberMaze;
// The colours a Color Connect board shows apart; the game draws later ranks black.
constexpr int kMaxColours = 14;
// Families the game's colour shuffle hands out to the first fourteen colours of a level.
constexpr int kFirstColourFamily = 10;

std::string cellText(int c, int r) { return "(" + std::to_string(c) + ", " + std::to_string(r) + ")"; }

bool adjacent(const GameTile* a, const GameTile* b) {
  return std::abs(a->col - b->col) + std::abs(a->row - b->row) == 1;
}

// Every open side of `tile` (in its solved turn) leads to `prev` or `next`, and each of them is reached.
std::string portsError(const GameTile* tile, const GameTile* prev, const GameTile* next) {
  // A null prev or next marks an end of the line and counts as reached from the start, so an end
  // tile needs one open side and a tile inside the line needs two.
  int ports = 0;
  bool reachesPrev = prev == nullptr, reachesNext = next == nullptr;
  for (int s = 0; s < 4; ++s) {
    if (TileTables::turnedPortKey(tile->shape(), tile->solutionDir, s, true) == TileTables::kNoPort) continue;
    ++ports;
    const int c = tile->col + TileTables::sideColumnOffset(s), r = tile->row + TileTables::sideRowOffset(s);
    const bool toPrev = prev && prev->col == c && prev->row == r;
    const bool toNext = next && next->col == c && next->row == r;
    if (!toPrev && !toNext)
      return "an open side of the tile at " + cellText(tile->col, tile->row) + " leads to " + cellText(c, r) +
             ", which is not the line's next cell";
    reachesPrev = reachesPrev || toPrev;
    reachesNext = reachesNext || toNext;
  }
  // The count catches what the two flags miss: if prev and next are the same cell, one open side
  // sets both flags, but 1 port is not the 2 a middle tile needs.
  if (!reachesPrev || !reachesNext || ports != (prev ? 1 : 0) + (next ? 1 : 0))
    return "the tile at " + cellText(tile->col, tile->row) + " does not join the cells before and after it";
  // The board draws straights turned 0 or 1 only; a hint compares turns, so the level must store those.
  if (tile->shape() == 1 && tile->solutionDir != 0 && tile->solutionDir != 1)
    return "the straight at " + cellText(tile->col, tile->row) + " is stored turned " +
           std::to_string(tile->solutionDir) + " instead of " + std::to_string(tile->solutionDir % 2);
  return {};
}

// `turns`: the level's turns count (Color Connect boards are drawn from the cells alone; the game drops the turns).
std::string lineError(const std::vector<GameTile*>& line, size_t first, size_t end, bool turns) {
  for (size_t k = first; k < end; ++k) {
    const GameTile* prev = k > first ? line[k - 1] : nullptr;
    const GameTile* next = k + 1 < end ? line[k + 1] : nullptr;
    // The gap after a tile first: its open side toward the missing cell would otherwise be named instead.
    if (next && !adjacent(line[k], next))
      return "a gap in the line between " + cellText(line[k]->col, line[k]->row) + " and " +
             cellText(next->col, next->row);
    if (!turns) continue;
    const int shape = line[k]->shape();
    // Shapes 0 and 15 count as end shapes here: they must stand at the two ends of the line and
    // nowhere between.
    const bool endShape = shape == 0 || shape == 15;
    if ((prev && next && endShape) || ((!prev || !next) && !endShape))
      return "the tile at " + cellText(line[k]->col, line[k]->row) + " has shape " + std::to_string(shape) +
             ", which does not fit its place on the line";
    if (const std::string e = portsError(line[k], prev, next); !e.empty()) return e;
  }
  return {};
}

// The scene's part of a play, as the proof needs it: the solved check after every change, latched once it passes
// (as the scene latches a solved level, which stops the board).
class ProofScene : public TileSceneDelegate {
 public:
  ProofScene(GameMap& map, GameType type) : map_(map), type_(type) {}
  bool tileEnabled(GameTile*) override { return false; }
  void onTileTouched(GameTile*) override {}
  // Once set, solved is not taken back, even if a later move would break the board again. That
  // lets proveLineLevel notice a level that passes too early by looking at the flag between moves.
  void onTileUpdated(GameTile*) override {
    if (!solved) solved = map_.getIsSolved(type_);
  }
  void returnDragData(GameTile*) override {}
  int getDragCounter(GameTile*) override { return 0; }
  void updateDragCounterLabel() override {}
  void showNotConnectedError(bool) override {}
  float getCameraZoom() override { return 1.0f; }
  // Turns false once the level is solved, in step with the latch above.
  bool dragMenuAviable() const override { return !solved; }

  bool solved = false;

 private:
  GameMap& map_;
  GameType type_;
};

}  // namespace

bool isLineMode(GameType gameType) { return traitsOfGameType(gameType).board == BoardKind::PathDrawing; }

std::string lineRuleError(const GameMap& map, GameType gameType) {
  const std::vector<GameTile*>& tiles = map.tiles;
  if (tiles.empty()) return "the slice lists no tiles";
  if (gameType == kColourConnect) {
    std::set<int> families;
    for (const GameTile* t : tiles) families.insert(t->family());
    // A set is used because colours are counted by distinct family, not by tile: 30 tiles in
    // families 10, 11 and 12 are 3 colours.
    if (families.size() > static_cast<size_t>(kMaxColours))
      return std::to_string(families.size()) + " colours; the board shows at most " + std::to_string(kMaxColours);
    if (static_cast<int>(tiles.size()) != map.cols * map.rows)
      return "the lines cover " + std::to_string(tiles.size()) + " of the board's " +
             std::to_string(map.cols * map.rows) + " cells";
    std::set<int> done;
    // Walks the list one colour at a time: k is the first tile of a colour and end the one past
    // its last. This needs each colour's tiles side by side in the list, in drawing order.
    // Families 10, 10, 11, 11, 10 fail at the fifth tile, because 10 is already in done, and the
    // message names colour 10 - 10 = 0.
    for (size_t k = 0; k < tiles.size();) {
      const int family = tiles[k]->family();
      if (done.count(family)) return "colour " + std::to_string(family - kFirstColourFamily) + " is listed twice";
      size_t end = k;
      while (end < tiles.size() && tiles[end]->family() == family) ++end;
      if (end - k < 2) return "the colour at " + cellText(tiles[k]->col, tiles[k]->row) + " has a single cell";
      // Turns are not checked for this mode, so only gaps between neighbouring cells can fail
      // here; the dots at both ends are checked separately below.
      if (const std::string e = lineError(tiles, k, end, false); !e.empty()) return e;
      if (tiles[k]->shape() != 0 || tiles[end - 1]->shape() != 0)
        return "the line from " + cellText(tiles[k]->col, tiles[k]->row) + " does not end on two dots";
      done.insert(family);
      k = end;
    }
    return {};
  }
  if (tiles.front()->shape() != 0) return "the line does not start on a dot";
  // A Number Maze line may end on a dot (which keeps it from running on past its top number).
  const size_t dotsFrom = gameType == kNumberMaze ? tiles.size() - 1 : tiles.size();
  for (size_t k = 1; k < tiles.size(); ++k) {
    if (tiles[k]->shape() == 0 && k < dotsFrom)
      return "a second dot at " + cellText(tiles[k]->col, tiles[k]->row) +
             (gameType == kNumberMaze ? "; only the line's end may be one" : "; the start is the only one");
  }
  if (tiles.size() < 2) return "the line is the start dot alone";
  if (const std::string e = lineError(tiles, 0, tiles.size(), true); !e.empty()) return e;
  if (gameType == kNumberMaze) {
    // Bit 0 of the mark is what makes a cell a numbered one; countLineSolutions reads the same bit
    // when it numbers the cells.
    if ((tiles.back()->markValue & 1) == 0) return "the line does not end on its top number";
  } else {
    for (size_t k = 1; k < tiles.size(); ++k) {
      if (tiles[k]->markValue != 0)
        return "the tile at " + cellText(tiles[k]->col, tiles[k]->row) + " carries a mark; only the start may";
    }
  }
  return {};
}

std::string proveLineLevel(GameMap& map, GameType gameType) {
  // From here on every failure is stored in error instead of being returned at once, so the code
  // at the end runs on every path. The scene is a local object, and leaving it set as current
  // would leave a dangling pointer behind.
  TileSceneDelegate* previousScene = TileSceneDelegate::current();
  registerModeBoards();
  ProofScene scene(map, gameType);
  TileSceneDelegate::setCurrent(&scene);
  // The tools have no art: the board's missing sprite frames are no concern of the proof.
  const tl::LogSink previousSink = tl::setLogSink([](tl::LogLevel, const std::string&) {});
  std::string error;
  tl::Node* node = map.getBatchedMap(gameType, false);
  // Holds the board for the whole play; the release near the end pairs with this, and both are
  // skipped when no node was built.
  if (node) node->retain();
  // The cast gives null both for a missing node and for a node of another kind, so one test covers
  // both.
  auto* board = dynamic_cast<TouchControlledMap*>(node);
  if (!board) {
    error = "no path-drawing board is built for game type " + std::to_string(gameTypeNumber(gameType));
  } else if (map.getIsSolved(gameType)) {
    error = "the board starts solved";
  } else {
    const std::vector<PathStroke> strokes = solutionStrokes(map);
    auto* touch = new tl::Touch(0, tl::Vec2(0.0f, 0.0f));
    // Touches carry world positions, so each cell's centre is converted from the board's own space
    // first.
    const auto at = [&](const GridCell& cell) {
      return board->convertToWorldSpace(GameTile::cellCentre(cell.col, cell.row, map.rows));
    };
    for (size_t k = 0; k < strokes.size() && error.empty(); ++k) {
      const PathStroke& stroke = strokes[k];
      const std::string which = "stroke " + std::to_string(k + 1) + " of " + std::to_string(strokes.size());
      // Looked at before every stroke and every move, so a pass is accepted only from the last
      // move or the lift after it. In a stroke of 5 cells, a pass on the move to the fourth cell
      // is reported before the move to the fifth.
      if (scene.solved) {
        error = "the game reports it solved before " + which;
        break;
      }
      touch->setLocation(at(stroke.front()));
      if (!board->handleTouchBegan(touch)) {
        error = which + ": the board does not take a touch at " + cellText(stroke.front().col, stroke.front().row);
        break;
      }
      for (size_t j = 1; j < stroke.size(); ++j) {
        if (scene.solved) {
          error = which + ": the game reports it solved before the move to " + cellText(stroke[j].col, stroke[j].row);
          // Leaves only the inner loop, so the touch that began is still ended below; the outer
          // loop then stops because error is set.
          break;
        }
        touch->setLocation(at(stroke[j]));
        board->handleTouchMoved(touch);
      }
      board->handleTouchEnded(touch);
    }
    touch->release();
    if (error.empty() && !scene.solved) error = "the game's solved check fails after drawing the stored lines";
  }
  if (node) node->release();
  tl::setLogSink(previousSink);
  TileSceneDelegate::setCurrent(previousScene);
  return error;
}

void countLineSolutions(GameType gameType, const std::vector<LevelTile>& tiles, LevelStats& stats) {
  // The board size is taken from the largest column and row in use, which relies on cells already
  // shifted to start at 0. An empty list gives 0 by 0 and leaves the other figures untouched.
  int cols = 0, rows = 0;
  for (const LevelTile& t : tiles) {
    cols = std::max(cols, t.col + 1);
    rows = std::max(rows, t.row + 1);
  }
  stats.cols = cols;
  stats.rows = rows;
  if (tiles.empty()) return;
  if (gameType == kColourConnect) {
    DotBoard board{cols, rows, {}};
    // Pairs the dots in list order, the first with the second, the third with the fourth. Dots met
    // at cells 0, 7, 3 and 9 give the pairs 0-7 and 3-9, which is right only while each colour's
    // two dots follow each other in the list.
    int first = -1;
    for (size_t k = 0; k < tiles.size(); ++k) {
      if (TileTables::shapeOf(tiles[k].tileID) != 0) continue;
      const int cell = tiles[k].col + tiles[k].row * cols;
      if (first < 0) {
        first = cell;
      } else {
        board.dots.push_back({first, cell});
        first = -1;
      }
    }
    const DotCount count = solveFillings(board);
    // -1 means the solver gave up, which measureMap reports differently from 0, no solution.
    stats.solutions = count.aborted ? -1 : count.solutions;
    stats.effort = count.nodes;
    stats.depth = static_cast<long long>(board.dots.size());
    return;
  }
  LineBoard board;
  board.cols = cols;
  board.rows = rows;
  // Every cell starts as a wall and each listed tile opens its own, so cells without a tile stay
  // closed to the line.
  board.wall.assign(static_cast<size_t>(cols * rows), true);
  board.number.assign(static_cast<size_t>(cols * rows), -1);
  int next = 0;
  for (const LevelTile& t : tiles) {
    const size_t cell = static_cast<size_t>(t.col + t.row * cols);
    board.wall[cell] = false;
    // Numbers follow the list order from 0, whatever else the mark holds: five marked cells become
    // 0 to 4, and depth below is then 4.
    if (gameType == kNumberMaze && (t.mark & 1)) board.number[cell] = next++;
  }
  board.start = tiles.front().col + tiles.front().row * cols;
  // Set for both modes, since a One Line board has no numbered cells and its start would otherwise
  // keep -1.
  board.number[static_cast<size_t>(board.start)] = 0;
  if (gameType == kNumberMaze && tiles.size() > 1 && TileTables::shapeOf(tiles.back().tileID) == 0)
    board.end = tiles.back().col + tiles.back().row * cols;
  const LineCount count = countLines(board);
  stats.solutions = count.aborted ? -1 : count.solutions;
  stats.effort = count.nodes;
  stats.depth = next > 0 ? next - 1 : 0;
}

}  // namespace levelgen
