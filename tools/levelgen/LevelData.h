#pragma once
// A level as plain data: the tiles a slice of the level data lists, in file order, and the solution
// that the level data cannot carry (kept in the side file that only tests and the autoplay read).
#include <string>
#include <vector>

namespace levelgen {

// One tile as the level data states it. `dir` is the direction the board starts in where the mode keeps
// the file's directions; `solutionDir` is the direction in which the tile is solved.
struct LevelTile {
  int col = 0;
  int row = 0;
  int tileID = 0;
  int dir = 0;
  int solutionDir = 0;
  int mark = 0;
  bool flagE = false;
  bool flagH = false;

  bool operator==(const LevelTile&) const = default;
};

// One slide of the slide mode: the tile in cell `from` moves into the empty neighbouring cell `to`.
// Cells are (column, row) with row 0 at the top, on the board as loaded (shifted to start at 0).
struct SlideMove {
  int fromCol = 0, fromRow = 0, toCol = 0, toRow = 0;
  bool operator==(const SlideMove&) const = default;
};

// A cell of a loaded board: (column, row) with row 0 at the top.
struct CellRef {
  int col = 0, row = 0;
  bool operator==(const CellRef&) const = default;
};

struct SideSolution {
  std::vector<SlideMove> slides;    // slide mode: the moves that solve the level, in order
  std::vector<CellRef> placements;  // drag mode: the cells whose tray pieces are placed, in placing order
  bool empty() const { return slides.empty() && placements.empty(); }
  bool operator==(const SideSolution&) const = default;
};

// What the generator learnt about a level; the validator recomputes it from the shipped files.
struct LevelStats {
  int cols = 0;
  int rows = 0;
  long long effort = 0;  // the solver's difficulty measure: guesses it needed, or the fewest slides
  long long depth = 0;   // rounds of deduction before the first guess, or slide states searched
  int solutions = 0;     // solutions found, capped (1 means unique)
};

struct Level {
  std::vector<LevelTile> tiles;
  SideSolution side;
  LevelStats stats;
};

}  // namespace levelgen
