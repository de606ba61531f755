#pragma once
// The slide mode as a search: tiles move one cell at a time into an empty neighbouring cell (end pieces and
// fixed tiles never move); the board is solved when every line from an end piece is closed. A breadth-first
// search finds the fewest slides.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/LevelData.h"
#include "tools/levelgen/TileRules.h"

namespace levelgen {

class SlideBoard {
 public:
  // The board as the tiles stand (col, row); tiles with flagH and end pieces are fixed.
  SlideBoard(const std::vector<LevelTile>& tiles, const TileRules& rules);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  // One byte per cell: 0 empty, else 1 + the index of the piece kind (tile ID, turn, fixed or not).
  const std::string& cells() const { return cells_; }
  void setCells(std::string cells) { cells_ = std::move(cells); }

  bool movable(int cell) const;
  // The slides possible now.
  std::vector<SlideMove> moves() const;
  void apply(const SlideMove& move);
  // Every line that starts at an end piece (of the codes the slide mode checks) is closed.
  bool solved() const;

 private:
  struct Kind {
    int tileID;
    int dir;
    bool fixed;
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
  bool aborted = false;        // the state limit was reached first
  std::vector<SlideMove> moves;  // the fewest slides to a solved board
  long long states = 0;        // boards visited
};

SlideSearch solveSlides(const SlideBoard& start, long long maxStates);

}  // namespace levelgen
