#pragma once
// The slide mode as a search: tiles move one cell at a time into an empty neighbouring cell (end pieces and
// fixed tiles never move); the board is solved when every line from an end piece is closed. A breadth-first
// search over packed boards finds the fewest slides.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/LevelData.h"
#include "tools/levelgen/TileRules.h"

namespace levelgen {

class SlideSearcher;

class SlideBoard {
 public:
  // The board as the tiles stand (col, row); tiles with flagH and end pieces are fixed; movable tiles without
  // flagE are loose blockers.
  // `cols` and `rows` give the board size when it is larger than the tiles span (-1: what they span).
  SlideBoard(const std::vector<LevelTile>& tiles, const TileRules& rules, int cols = -1, int rows = -1);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  // One byte per cell: 0 empty, else 1 + the index of the piece kind (tile ID, turn, fixed or not).
  const std::string& cells() const { return cells_; }
  void setCells(std::string cells) { cells_ = std::move(cells); }

  bool movable(int cell) const;
  // The slides possible now.
  std::vector<SlideMove> moves() const;
  void apply(const SlideMove& move);
  // Every line that starts at an end piece (of the codes the slide mode checks) is closed. With
  // `withoutBlockers`, loose blockers count as empty cells: the board is solved even after a hint clears them.
  bool solved(bool withoutBlockers = false) const;

 private:
  friend class SlideSearcher;
  struct Kind {
    int tileID;
    int dir;
    bool fixed;
    bool blocker;  // movable and not a piece of the path: a hint clears it
    int endCode;
    Ports ports;
  };
  const Kind* kindAt(int c, int r) const;

  int cols_ = 0;
  int rows_ = 0;
  std::vector<Kind> kinds_;
  std::string cells_;
};

struct SlideSearch {
  bool found = false;
  bool aborted = false;          // the state limit was reached first
  std::vector<SlideMove> moves;  // the fewest slides to a solved board
  long long states = 0;          // boards visited
};

// The fewest slides to a board that stays solved when a hint clears the blockers (so the stored solution
// survives a hint), searching at most `maxStates` boards.
SlideSearch solveSlides(const SlideBoard& start, long long maxStates);

}  // namespace levelgen
