#pragma once
// The blocks board (game type 13): the level's cells drawn as an outline in the map container, the pieces
// waiting in a tray below it, and the grids of what belongs in each cell and what the player has put there. The
// pieces take their own touches and ask the board whether and where they fit; the board answers the solved check,
// the hints and undo.
//
// Cells: column + row * columns, row 0 at the top, as on every grid board.
#include <vector>

#include "engine/nodes/Layer.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/TileSpriteTag.h"

class DragableTileCont;
class GameMap;
class GameTile;

namespace tl {
class Sprite;
}

class DaDMap : public tl::Layer, public GridModeBoard {
 public:
  // Tags of the board's own children.
  static constexpr int kLayerTag = TileSpriteTag::Overlay;  // the highlight layer and the tray
  static constexpr int kContainerTag = 700;  // the holder of the map container, and the map container in it
  // Highlight colours: where the dragged piece fits, and where it does not.
  static const tl::Color3B kFitColor;
  static const tl::Color3B kNoFitColor;

  static DaDMap* create();
  ~DaDMap() override;

  // --- Building --------------------------------------------------------------------------------------------
  void setGameMap(GameMap* map) override { map_ = map; }
  GameMap* getGameMap() const { return map_; }
  // Grids, highlight squares, the pieces in a shuffled tray, and the layout.
  void finalizeCreate();
  // Tray rows and scale, the board above the tray, the scene's coloured bar behind the tray.
  void onBannerChanged() override;
  // The board with its tray rows; (1, 1) with no piece.
  tl::Size getSizeOfContent(const tl::Size& gridSize) override;
  // The node that holds the board's outline and the placed tiles.
  tl::Node* getMapContainer() override;
  tl::Node* getTray() const { return tray_; }
  tl::Node* getHighlightLayer() const { return highlightLayer_; }

  // --- Cells -----------------------------------------------------------------------------------------------
  int xyToIdx(int col, int row) const;
  int columns() const;
  int rowCount() const;
  // A piece tile fits a cell when every side its lines take also carries a line of the cell.
  static bool tileDoesMatchInside(GameTile* tile, GameTile* target);
  bool canPlaceSet(const std::vector<GameTile*>& tiles, int dx, int dy);
  // Copies of the tiles (locked with `lock`) in the placed grid and the map container. Always true.
  bool placeSetAt(const std::vector<GameTile*>& tiles, int dx, int dy, bool lock);
  // False when one of the cells held no placed tile (the others are still cleared).
  bool removePlacedSet(const std::vector<GameTile*>& tiles, int dx, int dy);
  // Mode 0 hides the squares; 1 shows them where the piece fits, 2 where it does not.
  void highlight(const std::vector<GameTile*>& tiles, int dx, int dy, int mode);
  GameTile* getTargetAt(int index) const;
  GameTile* getPlacedAt(int index) const;
  int getTrayRowHeight() const { return static_cast<int>(trayRowHeight_); }
  float getTrayRowHeightF() const { return trayRowHeight_; }
  // Pieces in tray order.
  std::vector<DragableTileCont*> getPieces() const;
  DragableTileCont* getPiece(int number) const;
  // A tray piece other than `except` whose own picture lies under the world point, or null.
  DragableTileCont* trayPieceAt(const tl::Vec2& world, const DragableTileCont* except) const;
  // A placed piece's number goes on the usage stack.
  void pushUsage(int number) { usageStack_.push_back(number); }
  const std::vector<int>& getUsageStack() const { return usageStack_; }

  // --- Rules and hints -------------------------------------------------------------------------------------
  bool isSolved() override;
  bool onUndoButtonClicked() override;
  int canGetHint() override;
  int getHint() override;
  // World position of the centre of a piece in the tray (the tutorial hand starts there).
  tl::Vec2 getAbsPathOfItem(int number) override;
  // A picture of piece `number` at board scale, made anew on every call (the tutorial hand carries it).
  tl::Sprite* getRenderNodeSprite(int number) override;
  void onColorUpdate() override;
  std::vector<std::vector<GameTile*>> getLevelEndSets() override;
  int pieceNumberOfTile(const GameTile* tile) const override { return pieceNumberOf(tile); }

  // The piece number a tile carries in its mark (0: no piece).
  static int pieceNumberOf(const GameTile* tile);

 protected:
  DaDMap() = default;

 private:
  void clearGrids();
  bool isPieceWrong(const DragableTileCont* piece) const;
  // A piece on the board that undo may take back (placed by the player, not by a hint).
  bool isUndoable(int number) const;

  GameMap* map_ = nullptr;
  tl::Node* highlightLayer_ = nullptr;
  tl::Node* tray_ = nullptr;
  std::vector<GameTile*> targetGrid_;
  std::vector<GameTile*> placedGrid_;
  std::vector<int> usageStack_;
  int lastHighlightX_ = -1;
  int lastHighlightY_ = -1;
  float trayRowHeight_ = 0.0f;
};
