#pragma once
// The blocks mode (game type 13): a board of cells with lines, covered by pieces that are dragged from a tray and
// never turn. A piece fits where each of its cells lands on a free board cell whose lines include all of the
// piece cell's lines. The board draws a line between two cells of different pieces, and between two cells of one
// piece only where that piece has one, so the missing lines and the stubs at the board's edge tell pieces of the
// same shape apart.
//
// Level file: one tile per cell, `i` = group * 16 + the cell's own open sides (bit 0 right, 1 down, 2 left,
// 3 up). Groups 0..11 are the pieces (the game numbers them group + 1), group 12 is a stone that takes no piece.
// The file is the solution: every piece lies where its tiles stand.
#include <vector>

#include "tools/levelgen/LevelData.h"
#include "tools/levelgen/Rng.h"

namespace levelgen {

struct MapRequest;

// A blocks board as the solver sees it.
struct BlocksBoard {
  static constexpr int kNoCell = -1;     // no tile: a hole in the board
  static constexpr int kStone = 12;      // the neutral group
  static constexpr int kMaxPieces = 12;  // piece colours run out after the twelfth

  int cols = 0;
  int rows = 0;
  std::vector<int> group;    // per cell (c + r * cols): 0..11, kStone or kNoCell
  std::vector<int> ownMask;  // per cell: the lines of the cell within its piece
  // Per cell, optional: the sides on which the board cell carries lines as the game built it. The solver takes
  // these instead of working them out from the groups, so that a shipped board is proved on the game's tiles.
  std::vector<int> shownSides;

  BlocksBoard() = default;
  BlocksBoard(int c, int r) : cols(c), rows(r), group(static_cast<size_t>(c * r), kNoCell), ownMask(group.size()) {}
  int index(int c, int r) const { return c + r * cols; }
  bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols && r < rows; }
  bool isPieceCell(int i) const { return group[static_cast<size_t>(i)] >= 0 && group[static_cast<size_t>(i)] < kStone; }
  // The lines the board shows in cell i: the cell's own and one towards every neighbour of another piece.
  int boardMask(int i) const;
  // The groups in use, ascending.
  std::vector<int> groups() const;
  int pieceCount() const { return static_cast<int>(groups().size()); }
};

// The sides on which the game's tile for a set of open sides carries ports (the port-mask table's shape and
// turn); a piece cell fits a board cell when its sides are a subset of the board cell's.
int portSidesOfMask(int mask);

struct TilingCount {
  int solutions = 0;    // tilings found, up to the limit
  long long nodes = 0;  // placements tried: the solver's effort
  bool aborted = false;
};

// Counts the ways to lay every piece (each once, unturned) so that all piece cells of the board are covered
// and every piece cell fits, up to `limit`. Identical pieces swapped count as different tilings.
TilingCount countTilings(const BlocksBoard& board, int limit = 2, long long maxNodes = 50'000'000);

// Pairs of pieces with the same outline (lines may differ): the look-alikes a player must tell apart.
int lookAlikePairs(const BlocksBoard& board);

// A board from the game's tiles after loading (IDs rewritten to shape + family * 20, `solutionDir` the cell's
// own lines, ports as built), with the sides each cell shows taken from the game's tiles.
BlocksBoard blocksBoardFromGameTiles(const std::vector<LevelTile>& tiles);

// Between the board and the level file's tiles (cells from column and row 0).
std::vector<LevelTile> blocksTiles(const BlocksBoard& board);
BlocksBoard blocksBoardFromTiles(const std::vector<LevelTile>& tiles);

// World 45 map 0, the board the tutorial hand demonstrates.
BlocksBoard blocksTutorialBoard();

// Generator parameters for one map.
struct BlocksParams {
  int cols = 3;
  int rows = 3;
  int pieces = 3;
  int stones = 0;            // stone cells among the board's cells
  int extraLinePercent = 0;  // chance that a second join between two cells of a piece is drawn
  int stubPercent = 0;       // chance that a cell at the board's edge gets a line to the edge
  int minPieceCells = 2;
};

// One random board with those parameters, or an empty board when the random partition failed.
BlocksBoard randomBlocksBoard(const BlocksParams& params, Rng& rng);

Level makeBlocks(const MapRequest& request);
// Pieces of a blocks level (its distinct groups other than the stones).
int blocksPieceCount(const Level& level);

}  // namespace levelgen
