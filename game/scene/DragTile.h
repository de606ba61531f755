#pragma once
// The draggable piece of one tray slot. It rests invisible on its slot; a touch on it lifts a miniature of the
// piece above the finger, previews where it would land, and drops it onto the cell under it (or goes home).
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Node.h"

class GameTile;

namespace tl {
class Touch;
}

class DragTile : public tl::Node {
 public:
  // Tag of the miniature, the drag tile's only child.
  static constexpr int kMiniatureTag = 1;
  // Cell frames of the drag boards and the preview they carry.

  static DragTile* create();
  ~DragTile() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Keeps (and retains) the piece this slot hands out and marks it as a tray piece.
  void setTileData(GameTile* tile);
  GameTile* getTileData() const { return data_; }
  // Draws the piece in the tile set of the current map.
  void updateMini();

  void setHomePosition(const tl::Vec2& home) { home_ = home; }
  const tl::Vec2& getHomePosition() const { return home_; }
  bool isDragging() const { return dragging_; }
  // How far above the finger a dragged piece rides, in world points: a finger that drops a piece on a cell rests
  // this far below the cell's centre.
  static float liftHeight();

  // The drop-target preview under the dragged piece, and its removal.
  void updateHighlight();
  void resetHighlight();
  // Drops the piece onto the cell under it (if it may go there) and goes home.
  void checkForEndPos();

  // Listener handlers (public so that tests can drive them without the input layer).
  bool handleTouchBegan(tl::Touch* touch);
  void handleTouchMoved(tl::Touch* touch);
  void handleTouchEnded(tl::Touch* touch);

 protected:
  DragTile() = default;

 private:
  void addMiniature();
  void followTouch(const tl::Vec2& location);
  void goHome();

  GameTile* data_ = nullptr;
  tl::Vec2 home_;
  tl::EventListenerTouchOneByOne* listener_ = nullptr;
  bool dragging_ = false;
};
