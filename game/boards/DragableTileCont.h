#pragma once
// One piece of the blocks board: a fixed group of level tiles that waits in the tray, is dragged onto the board,
// dropped where it fits (or snaps back into its tray slot) and can be taken off the board again. It carries three
// pictures of itself: the drag picture at board scale while it is dragged, the preview shown in the tray and the
// outline of its tray slot. It takes its own touches while it is part of the running scene.
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Node.h"

class DaDMap;
class GameTile;

namespace tl {
class Sprite;
class Touch;
}  // namespace tl

class DragableTileCont : public tl::Node {
 public:
  // A new piece, not auto-released: the board adds it to its tray and then drops its own reference.
  static DragableTileCont* createCont();
  ~DragableTileCont() override;

  void onEnter() override;
  void onExit() override;

  void setBoard(DaDMap* board) { board_ = board; }
  // Appends a level tile (the piece keeps a reference).
  void addTile(GameTile* tile);
  // Bounding box of the tiles and the three pictures.
  void finishPrepare();
  // The tray scale: the preview and the slot outline take it, the drag picture too unless it is on the board.
  void setBaseScale(float scale);
  float getBaseScale() const { return baseScale_; }

  // Touch handling (public so that the board's tools and tests can drive it without the input layer).
  bool handleTouchBegan(tl::Touch* touch);
  void handleTouchMoved(tl::Touch* touch);
  void endDrag(tl::Touch* touch);
  // Whether the world point lies on the piece's own picture in the tray (no margin).
  bool trayBoxContains(const tl::Vec2& world) const;
  // Whether `touch` lies within half a cell of one of the piece's placed tiles.
  bool touchedPlacedTiles(tl::Touch* touch) const;
  // Shows where the piece would land if dropped now.
  void checkHighlight();
  // Takes the piece off the board; with `animate` its picture glides back into the tray.
  void removeFromBoard(bool animate);
  // Lays the piece at its solution place, locked (a hint).
  void autoPlace();
  void removeTouchControlls();
  // Empties the pictures and builds them again (theme change).
  void onColorUpdate();
  // A new picture of the piece as large as it lies on the board now, drawn upside down into its texture: the
  // tutorial hand shows it flipped, hanging from the fingertip. Null for an empty piece or with no renderer.
  tl::Sprite* getRenderNodeSprite();

  const std::vector<GameTile*>& getTiles() const { return tiles_; }
  int originCol() const { return originCol_; }
  int originRow() const { return originRow_; }
  int sizeCols() const { return sizeCols_; }
  int sizeRows() const { return sizeRows_; }
  bool isPlaced() const { return placed_; }
  bool isHinted() const { return hinted_; }
  bool isDragging() const { return dragging_; }
  int placedCol() const { return placedCol_; }
  int placedRow() const { return placedRow_; }
  bool isTakingTouches() const { return touchListener_ != nullptr; }
  tl::Node* getDragPicture() const { return dragPicture_; }
  tl::Node* getPreviewPicture() const { return previewPicture_; }
  tl::Node* getShadowPicture() const { return shadowPicture_; }
  // Where the drag picture's lower-left corner goes for a touch at `world` (piece space).
  tl::Vec2 dragOriginFor(const tl::Vec2& world) const;
  // The board cell under the drag picture's origin as it stands: bounding-box column and row.
  void landingCell(int& col, int& row) const;

 protected:
  DragableTileCont() = default;
  bool init() override;

 private:
  void addTouchListener();
  void backToTray(float delay);
  // The drag picture's position for the piece lying with its box at (col, row) of the board.
  tl::Vec2 boardPlaceFor(int col, int row) const;

  DaDMap* board_ = nullptr;
  std::vector<GameTile*> tiles_;
  int originCol_ = 0;
  int originRow_ = 0;
  int sizeCols_ = 0;
  int sizeRows_ = 0;
  tl::Node* dragPicture_ = nullptr;
  tl::Node* previewPicture_ = nullptr;
  tl::Node* shadowPicture_ = nullptr;
  float baseScale_ = 0.3f;
  bool placed_ = false;
  int placedCol_ = 0;
  int placedRow_ = 0;
  bool hinted_ = false;
  bool dragging_ = false;
  tl::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
