#pragma once
// Plays a blocks board the way a finger does, with no window: builds the game's own board for a map, stands in
// for the game scene (every piece may move, nothing else happens) and drags pieces from the tray through the
// pieces' touch handlers. The validator proves the shipped blocks levels with it; tests break boards with it.
#include <memory>

#include "engine/base/Log.h"

class DaDMap;
class DragableTileCont;
class GameMap;
class TileSceneDelegate;

namespace tl {
struct Vec2;
}

namespace levelgen {

class BoardDrop {
 public:
  // Builds the board of `map` (game type 13) the way the scene does; board() is null when the game makes none.
  explicit BoardDrop(GameMap& map);
  ~BoardDrop();
  BoardDrop(const BoardDrop&) = delete;
  BoardDrop& operator=(const BoardDrop&) = delete;

  DaDMap* board() const { return board_; }

  enum class Result { Placed, NotPickedUp, Refused, Elsewhere };
  // Drags `piece` from the middle of its tray picture so that its top-left cell lands on (col, row), releases
  // it there, and says what the board made of it.
  Result drop(DragableTileCont* piece, int col, int row);
  // Drags `piece` from the middle of its tray picture to the world point `release` and lets go there.
  Result dropWithTouchAt(DragableTileCont* piece, const tl::Vec2& release, int col, int row);
  // The same onto the cells the level data gives the piece.
  Result dropAtSolution(DragableTileCont* piece);

 private:
  GameMap& map_;
  DaDMap* board_ = nullptr;
  std::unique_ptr<TileSceneDelegate> scene_;
  TileSceneDelegate* previousScene_ = nullptr;
  tl::LogSink previousSink_;
};

}  // namespace levelgen
