#pragma once
// A board as a network of joins: which cells hold a tile, which sides of each cell are open, how a
// four-sided cell pairs its sides, and the colour of each end piece. The generators build nets and turn
// them into tiles; a net is always the solved picture of a level.
#include <cstdint>
#include <vector>

#include "tools/levelgen/LevelData.h"
#include "tools/levelgen/Rng.h"
#include "tools/levelgen/TileRules.h"

namespace levelgen {

// How a cell with all four sides open joins them.
enum class Junction : uint8_t {
  Joined,          // one line through all four sides (four-way piece)
  Crossing,        // right-left and up-down are two lines (crossing piece)
  CornersRightUp,  // right-up and down-left are two lines (double corner)
  CornersRightDown,
};

inline constexpr int kOpposite[4] = {2, 3, 0, 1};
inline constexpr int kDx[4] = {1, 0, -1, 0};
inline constexpr int kDy[4] = {0, 1, 0, -1};

class Net {
 public:
  Net() = default;
  Net(int cols, int rows);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  int size() const { return cols_ * rows_; }
  int index(int c, int r) const { return c + r * cols_; }
  int colOf(int i) const { return i % cols_; }
  int rowOf(int i) const { return i / cols_; }
  // The cell across side s of cell i, or -1 beyond the board.
  int neighbour(int i, int s) const;

  bool present(int i) const { return present_[i] != 0; }
  void setPresent(int i, bool on);
  int mask(int i) const { return mask_[i]; }
  int degree(int i) const;
  bool open(int i, int s) const { return (mask_[i] >> s) & 1; }
  // Opens or closes the join across side s on both cells; answers false beyond the board.
  bool setOpen(int i, int s, bool on);

  Junction junction(int i) const { return junction_[i]; }
  void setJunction(int i, Junction j) { junction_[i] = j; }
  int endCode(int i) const { return endCode_[i]; }
  void setEndCode(int i, int code) { endCode_[i] = code; }

  // The segment (0 or 1) that side s of cell i belongs to.
  int segment(int i, int s) const;
  // Lines: for every (cell, segment) the id of the line it is part of; -1 where there is none.
  std::vector<int> lineIds() const;

 private:
  int cols_ = 0;
  int rows_ = 0;
  std::vector<uint8_t> present_;
  std::vector<uint8_t> mask_;
  std::vector<Junction> junction_;
  std::vector<int> endCode_;
};

// Every join between two present cells open with the given chance; then each present cell that is left
// without a join gets one to a random present neighbour (cells with no present neighbour are removed), and
// each cell with a single join gets a second one with the chance `joinEndsPercent` (fewer end pieces).
Net randomNet(int cols, int rows, const std::vector<bool>& holes, int openPercent, Rng& rng, int joinEndsPercent = 0);

// A random Hamiltonian path through all cells (backbite moves from a serpentine), as a cell order.
std::vector<int> hamiltonianPath(int cols, int rows, Rng& rng);

// Cuts a cell order into runs of minRun..maxRun cells (the last run absorbs a short remainder) and joins
// the cells within each run: a net whose lines are simple paths with an end piece at each end.
Net pathNet(int cols, int rows, const std::vector<int>& order, int minRun, int maxRun, Rng& rng);

// A random spanning tree cut into `parts` trees of at least minCells cells each.
Net forestNet(int cols, int rows, int parts, int minCells, Rng& rng);

// The tile of each present cell in its solved pose (dir = solutionDir). End pieces take the shape of their
// colour code (code -1: the plain end piece); four-sided cells take their junction's piece.
std::vector<LevelTile> netTiles(const Net& net, const TileRules& rules, int family);

}  // namespace levelgen
