/*
 * Checks one Cross Path map by playing it on the real board class. proveCrossPathMap first
 * compares the tiles and numbers with each other, then solves one board through hints and a second
 * one through simulated touches. It stops at the first failure and answers with a sentence
 * describing it; an empty string means the map passed. The order matters, because the hints use up
 * the first board before the drags begin.
 */
#include "tools/levelgen/CrossPathProof.h"

#include <cstdio>
#include <vector>

#include "engine/base/Log.h"

#include "engine/core/Touch.h"
#include "game/boards/ExpandMap.h"
#include "game/boards/GameCrossTile.h"
#include "game/boards/ModeBoards.h"
#include "game/data/GameType.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "tools/levelgen/modes/CrossPath.h"

namespace levelgen {
namespace {

constexpr GameType kCrossPathType = GameType::CrossPath;
constexpr int kMaxSources = 12;
const char* const kDirNames[4] = {"east", "south", "west", "north"};

std::string cellsText(int n) { return std::to_string(n) + (n == 1 ? " cell" : " cells"); }

std::string cellText(int c, int r) { return "(" + std::to_string(c) + ", " + std::to_string(r) + ")"; }

// Answers null when the map yields no board or one that is not an ExpandMap, so callers must check
// before use.
ExpandMap* buildBoard(GameMap& map) {
  registerModeBoards();
  return dynamic_cast<ExpandMap*>(map.getBatchedMap(kCrossPathType, false));
}

// One finger: down on the source, one cell at a time out to the branch's end, up.
void drag(ExpandMap& board, const GameCrossTile& source, int direction, int length) {
  auto* touch = new tl::Touch(0, board.cellCentreInWorld(source.col, source.row));
  board.handleTouchBegan(touch);
  for (int k = 1; k <= length; ++k) {
    touch->setLocation(
        board.cellCentreInWorld(source.col + kCrossStepCol[direction] * k, source.row + kCrossStepRow[direction] * k));
    board.handleTouchMoved(touch);
  }
  board.handleTouchEnded(touch);
  touch->release();
}

}  // namespace

// The proof builds real boards without the sprite sheets: their missing-frame notes are expected, not faults.
class QuietMissingArt {
 public:
  QuietMissingArt() {
    // Drops messages by their prefix and passes the others to the earlier sink, or to stderr when
    // there was none. The sink captures this, so the object has to live until its destructor puts
    // the old sink back.
    previous_ = tl::setLogSink([this](tl::LogLevel level, const std::string& message) {
      if (message.rfind("missing sprite frame", 0) == 0 || message.rfind("missing bitmap font", 0) == 0) return;
      if (previous_)
        previous_(level, message);
      else
        std::fprintf(stderr, "%s\n", message.c_str());
    });
  }
  ~QuietMissingArt() { tl::setLogSink(previous_); }

 private:
  tl::LogSink previous_;
};

std::string proveCrossPathMap(GameMap& map) {
  QuietMissingArt quiet;
  std::vector<LevelTile> listed;
  for (const GameTile* t : map.tiles) {
    // Only position, tile and direction are copied; the other LevelTile fields keep their
    // defaults, so the solution has to follow from these four.
    LevelTile l;
    l.col = t->col;
    l.row = t->row;
    l.tileID = t->tileID;
    l.dir = t->dir;
    listed.push_back(l);
  }
  CrossBoard model;
  std::string why;
  if (!crossBoardFromTiles(listed, model, &why)) return "its tiles describe no solution: " + why;

  ExpandMap* board = buildBoard(map);
  if (!board) return "no expand board is registered for game type 11";
  const std::vector<GameCrossTile*> first = board->sources();
  if (first.empty()) return "the board has no sources";
  if (first.size() > static_cast<size_t>(kMaxSources))
    return std::to_string(first.size()) + " sources: more than the " + std::to_string(kMaxSources) +
           " distinct source colours";
  // Each source's number counts the cells it must cover, so together they have to match the cells
  // that followToRoot ties to no source. Numbers 3, 4 and 2 need exactly 9 free cells.
  int numbers = 0, free = 0;
  for (const GameCrossTile* s : first) numbers += s->getTarget();
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.cols; ++c)
      if (!board->followToRoot(c, r)) ++free;
  if (numbers != free)
    return "the numbers add up to " + std::to_string(numbers) + " but " + std::to_string(free) + " cells are free";
  if (board->isSolved()) return "the board starts solved";

  // Every hint lays one source's solution; all of them together must solve the board.
  int hints = 0;
  while (board->getHint() >= 0) {
    // A negative answer from getHint ends the loop. The cap turns a board that keeps offering
    // hints into a failure at the 13th instead of an endless loop.
    if (++hints > kMaxSources) return "the hints never run out";
  }
  if (!board->isSolved()) return "laying every hint leaves the board unsolved";

  // The hints have solved the first board, so the drags need a newly built one.
  board = buildBoard(map);
  if (!board) return "the board cannot be built a second time";
  for (GameCrossTile* source : board->sources()) {
    for (int d = 0; d < 4; ++d) {
      const int length = source->getSolutionBranch(d);
      if (length == 0) continue;
      drag(*board, *source, d, length);
      // Compares right after each drag, so the message can name the branch that stopped short and
      // the length it reached.
      if (source->getBranch(d) != length) {
        return "dragging the " + std::string(kDirNames[d]) + " branch of the source at " +
               cellText(source->col, source->row) + " out to " + cellsText(length) + " stops at " +
               cellsText(source->getBranch(d));
      }
    }
  }
  if (!board->isSolved()) return "every branch dragged out, the board is still not solved";
  return {};
}

}  // namespace levelgen
