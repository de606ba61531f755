#pragma once
// The board of the line-drawing modes (Color Connect, Number Maze, One Line): the player draws lines with the
// finger from a dot, cell by cell. Every drawn piece is a tile that the board makes and puts into the map's grid;
// the scene's solved check colours the pieces that reach a dot, and the board removes the ones that no longer
// do at the end of a stroke. The board also answers undo, back and restart and lays the line hints of Number
// Maze and One Line.
//
// Cells: columns grow to the right, rows downward from row 0 at the top (the map's grid order).
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridModeBoard.h"

class GameMap;

namespace tl {
class Sprite;
class Touch;
}  // namespace tl

class TouchControlledMap : public tl::Layer, public GridModeBoard {
 public:
  static TouchControlledMap* create();
  ~TouchControlledMap() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;

  // --- Seam with the map and the scene -----------------------------------------------------------------------
  // Also sizes the numbered-cell grid to the map.
  void setGameMap(GameMap* map) override;
  GameMap* gameMap() const { return map_; }
  // Number badges and the first colouring, once the level's starting tiles are on the board.
  void finializeCreate();
  void updateColors() override;
  // Part of the Number Maze solved check: tints the number badges; always true (the order is kept while drawing).
  bool onSolveCheck() override;
  bool isFirstTile(GameTile* tile) override;
  void cleanupTheMap(bool notify) override;

  // --- Numbered cells ----------------------------------------------------------------------------------------
  void resetNMValues();
  void setNMValueAt(int value, int col, int row);
  int getNMValueAt(int col, int row) const override;

  // --- Touches (public so that tools and tests can drive them without the input layer) -----------------------
  bool handleTouchBegan(tl::Touch* touch);
  void handleTouchMoved(tl::Touch* touch);
  void handleTouchEnded(tl::Touch* touch);
  // The cell under a point in world space; (-1, -1) outside the board.
  GridCell cellForLocation(const tl::Vec2& world) const;

  // --- Drawing a line ----------------------------------------------------------------------------------------
  bool canEnterTile(int col, int row);
  void cutLineTill(GameTile* tile);
  void placeTileAt(int col, int row);
  void playSEForTile(GameTile* tile);
  void reskin1Fix();
  void removeTheOtherPath(GameTile* dot);
  void runKillAnimation(GameTile* tile, int delayIndex, float speed);
  void runAutocompletion();
  void finalizeTouches();
  void startTouchSprites();
  void updateTouchSprites(const GridCell& cell);
  void killTouchSprites();

  // --- Undo and hints (Number Maze and One Line) -------------------------------------------------------------
  bool onUndoButtonClicked() override;
  int maxAviableHints() override;
  int aviableHints() override;
  void grantHint() override;
  void grantFreeHint() override;

  GameTile* getOriginTile() const { return originTile; }
  GridCell getHead() const { return {static_cast<int>(headCol), static_cast<int>(headRow)}; }
  tl::Node* getNumberLayer() const { return numberLayer; }
  tl::Sprite* getTouchMarker() const { return touchMarker; }

 private:
  TouchControlledMap() = default;

  // Tiles along a line, held for as long as the walk's result is used (removals may drop the grid's hold).
  class Path {
   public:
    explicit Path(GameTile* end);
    ~Path();
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;
    int size() const { return static_cast<int>(tiles_.size()); }
    GameTile* at(int i) const { return tiles_[static_cast<std::size_t>(i)]; }
    int indexOf(const GameTile* tile) const;

   private:
    std::vector<GameTile*> tiles_;
  };

  int rows() const;
  int numberAt(const GameTile* tile) const;
  bool inNumberWorld() const;
  bool inColorWorld() const;
  bool sceneAllowsDrawing() const;
  void notify(GameTile* tile);
  // Dots on the grid whose end code is `code`, in cell order.
  std::vector<GameTile*> dotsWithCode(int code) const;
  std::vector<GameTile*> dotsOnGrid() const;
  // The first dot of the level's tile list (file order), or the first dot on the grid numbered 0.
  GameTile* firstLevelDot() const;
  GameTile* startDot() const;
  // Direction bits of the sides `tile` would join after the piece shape: the side toward `toward` plus the side
  // toward its predecessor on the lines of `code` (`owner` gets the dot whose line it was found on).
  int joinBits(GameTile* tile, const GameTile* toward, int code, GameTile** owner = nullptr);
  // Reshapes a tile into the piece for `bits` with the stroke's colour; false when the bits make no piece.
  bool reshapeInto(GameTile* tile, int bits);
  void rebuild(GameTile* tile);
  // Turns an end tile (dot or line end) to face the neighbouring cell.
  void faceToward(GameTile* tile, const GridCell& cell);
  // Makes `tile` a line end facing `cell` (the direction is also its loaded and solution direction).
  void makeLineEnd(GameTile* tile, const GridCell& cell);
  // Removes a tile from the grid and the board at once.
  void dropNow(GameTile* tile);
  // Removes the unlocked drawn pieces of a dot's line from position 1 on; true when any went.
  bool killLine(GameTile* dot);
  void layOneLineHint();
  void layNumberMazeHint(bool charge);
  // Copies a solution tile into its cell (replacing an unlocked occupant); null when the cell is taken for good.
  GameTile* enterSolutionCopy(GameTile* solution);
  void addTouchListener();

  GameMap* map_ = nullptr;
  tl::EventListenerTouchOneByOne* touchListener = nullptr;
  GameTile* originTile = nullptr;
  float headCol = 0;
  float headRow = 0;
  tl::Sprite* touchMarker = nullptr;
  std::vector<int> numberGrid;
  tl::Node* numberLayer = nullptr;
};
