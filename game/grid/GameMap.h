#pragma once
// One level of a world. The registry creates it with its name and its slice of the level data; the first play
// parses the slice into tiles, which the map keeps for the rest of the launch. Each play builds the board grid
// afresh (bounds, scramble, which tiles start on the board) and the map answers the joins, the solved check and
// the hints of its board.
//
// Cells: columns grow to the right, rows downward from row 0 at the top; cell (c, r) is grid entry c + r * cols.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameType.h"

class GameTile;
class GridModeBoard;
class ModeBoardFactory;

namespace tl {
class Node;
}

class GameMap {
 public:
  GameMap(std::string name, int dataStart, int dataLength);
  virtual ~GameMap();
  GameMap(const GameMap&) = delete;
  GameMap& operator=(const GameMap&) = delete;

  // --- Completion --------------------------------------------------------------------------------------------
  // The completion flag is read from the settings store at most once per launch, then cached.
  bool isDone(const std::string& worldName);
  // Marks the map done for good (never undone); writes and flushes the store only the first time.
  void setDone(const std::string& worldName);

  // --- Loading -----------------------------------------------------------------------------------------------
  // Parses the map's slice of the level data once, then rewrites the tiles for the game type. Unreadable data
  // is reported to the host (error 0) and leaves the map unloaded and empty.
  void loadDataFromFile(GameType type);
  // The same from a slice text given directly (tools and tests).
  void loadDataFromText(std::string_view slice, GameType type);
  // The per-mode rewriting of freshly parsed tiles.
  void fixBullshit(GameType type);
  // Builds the board for a new play: bounds, default marks, scramble, starting tiles.
  void prepareTileMap(GameType type);
  // Parses `slice` and builds the board exactly as it is written (tools and tests): every tile on the board in
  // its written cell and turn, with no per-mode rewriting, default marks or scramble.
  void loadAsWritten(std::string_view slice);
  // Ends a play: frees the grid, unlocks the tiles, cuts their joins and sends them back to their file cells.
  void clearTMP();

  // --- Grid --------------------------------------------------------------------------------------------------
  // Puts a tile (or none) into cell (c, rows - 1 - r): r counts from the bottom. With a board node shown, the
  // tile gets its sprites and joins the board above its row.
  void setGameTileAt(GameTile* tile, int c, int r);
  void setGameTileAt(GameTile* tile, int index);
  // Moves a tile from (c, r) to (c2, r2) unless the target is the same cell or an occupied cell on the board.
  bool moveTileToNewPosition(GameTile* tile, int c, int r, int c2, int r2);
  // The first tile of `tiles` whose current cell is (c, r).
  GameTile* getNativeTileFor(int c, int r) const;
  // The first cell index from `start` on whose tile has end code `code`, or -1.
  int searchForTileWithEndCode(int code, int start) const;

  bool isInside(int c, int r) const { return c >= 0 && r >= 0 && c < cols && r < rows; }
  // The tile in cell (c, r) (row from the top), or null (also outside the board).
  GameTile* getTileAt(int c, int r) const;
  GameTile* getTileAtIndex(int index) const;
  int cellCount() const { return static_cast<int>(grid.size()); }
  // Empties the cell that holds `tile`, if any.
  void removeTileFromGrid(GameTile* tile);

  // --- Joins and the solved check ----------------------------------------------------------------------------
  // Links every board tile to the neighbours whose facing sides both carry ports.
  void updateConnections();
  // Walks and colours every line from the ends of colour `tag`; true when none is loose or crosses colours.
  bool checkPathForTag(int tag);
  // Neutral colouring of the board tiles (and the drag boards' cell shades) before the path checks.
  void grayPipes();
  // Neutral colouring of every tile of the map.
  void grayPipesA();
  bool getIsSolved(GameType type);
  static int getLineZERO() { return 16; }
  // A theme change: the path-drawing board recolours itself.
  void onLightStateChanged();

  // --- Hints -------------------------------------------------------------------------------------------------
  // Hints the map offers, fixed at the first request for the rest of the launch.
  int totalAviableHints(GameType type);
  // Hints the board could still take now.
  int possibleHintNumber(GameType type);
  bool canUseHint(GameType type);
  // Applies one hint; -1 when nothing was done.
  int grantHint(GameType type);
  // Drag modes: sends a wrongly placed piece back to the tray when the tray has none left for a hinted copy.
  void removeInvalidTile(GameTile* copy);

  // --- Board node --------------------------------------------------------------------------------------------
  // Prepares a play and builds the node that shows it for game `type` (auto-released; the caller adds it to the
  // scene): a mode board for types 9, 10, 11, 13 and 14 when one is registered, else a plain layer, holding the
  // tiles and marks of the type. With `animate` the tiles pop in one diagonal after another.
  tl::Node* getBatchedMap(GameType type, bool animate);
  // Sets the board's shadow switches for its size: large boards lose their wall shadows, then their drop shadows.
  void updateWallShadowUsage(GameType type);
  // The node that shows the map (null outside play); a mode board is found behind it.
  void setBoard(tl::Node* node) { board = node; }
  GridModeBoard* getModeBoard() const;

  GameType gameType = GameType::None;
  bool loaded = false;
  int dataStart = 0;
  int dataLength = 0;
  int totalHints = -1;
  int cols = 0;
  int rows = 0;
  int doneState = 0;  // 0 not read yet, 1 done, 2 not done
  std::string name;
  // Board cells (each holds a reference to its tile while it is there).
  std::vector<GameTile*> grid;
  tl::Node* board = nullptr;
  // Every tile of the level in file order, on the board or not (the map holds a reference to each).
  std::vector<GameTile*> tiles;

 private:
  std::string doneKey(const std::string& worldName) const;
  void releaseGrid();
  // Bounds from the tiles' file cells, an empty grid of that size and the tiles a play of `type` starts with on it.
  void layOutGrid(GameType type);
  void releaseTiles();
  void storeInCell(int index, GameTile* tile);
  void showTileOnBoard(GameTile* tile);
  void rebuildTileContent(GameTile* tile);
  void takeOffBoard(GameTile* tile);

  // fixBullshit, per mode.
  void rewriteDragTiles();
  void rewritePathTiles();
  void rewriteColorLineTiles();
  void rewriteBlockTiles();

  // getBatchedMap, per mode.
  void detachTilesFromBoard();
  void enterTile(GameTile* tile, int z, bool animate);
  GameTile* addFillerTile(int id, int c, int r);
  void addCellMark(tl::Node* mark, int c, int r, int tag);
  std::vector<bool> nativeCellsInUse() const;
  void populateDragBoard(bool animate);
  void populateSlideBoard(bool animate);
  void populateColorLineBoard(bool animate);
  void populateNumberBoard(bool animate);
  void populateExpandBoard(bool animate, ModeBoardFactory* factory);
  void populateBlocksBoard();
  void populateOneLineBoard(bool animate);
  void enterLineEnds(bool animate, bool firstOnly);

  bool tilesHaveOpenConnection() const;
  bool boardHasOpenConnection() const;
  bool runPathChecks(std::initializer_list<int> tags);
  bool runPathChecks(int firstTag, int lastTag);
  bool boardFillCheck(bool linesOk);
  // One-line mode: loose pieces and empty cells after the path checks.
  struct CellWalk {
    int loose = 0;
    bool emptyCell = false;
  };
  CellWalk walkOneLineCells();
  bool isOneLineSolved();

  // Drag modes: tray pieces whose solution cell does not hold a matching piece.
  std::vector<GameTile*> hintableTrayPieces() const;
  bool isHintableBlocker(const GameTile* tile) const;
  int grantDragHint();
  int grantSlideHint();
  int grantColorLineHint();
  int grantTurnHint();
};
