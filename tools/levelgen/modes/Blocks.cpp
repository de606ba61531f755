// Blocks levels: the board model, the tiling solver that proves a board has one way to lay its pieces, and the
// generator that cuts boards into pieces until one has.
#include "tools/levelgen/modes/Blocks.h"

#include <algorithm>
#include <numeric>

#include "game/grid/TileTables.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {

// ----------------------------------------------------------------------------------------------------------------
// Board model
// ----------------------------------------------------------------------------------------------------------------

int BlocksBoard::boardMask(int i) const {
  const size_t cell = static_cast<size_t>(i);
  // Stones and holes show no lines at all; returning early also keeps the group comparison below
  // between two piece cells.
  if (!isPieceCell(i)) return 0;
  int mask = ownMask[cell];
  const int c = i % cols;
  const int r = i / cols;
  for (int s = 0; s < 4; ++s) {
    const int nc = c + TileTables::sideColumnOffset(s);
    const int nr = r + TileTables::sideRowOffset(s);
    if (!inside(nc, nr)) continue;
    const int n = index(nc, nr);
    // Only a piece cell of another group adds a line. A neighbour of the same group adds nothing,
    // so a join missing from ownMask stays visible as a gap, and stones, holes and the board's
    // edge show a line only where the cell has its own stub.
    if (isPieceCell(n) && group[static_cast<size_t>(n)] != group[cell]) mask |= 1 << s;
  }
  return mask;
}

// Stones and holes are left out, so each group returned has at least one cell. The solver and
// lookAlikePairs index their pieces in this ascending order.
std::vector<int> BlocksBoard::groups() const {
  std::vector<int> out;
  for (size_t i = 0; i < group.size(); ++i) {
    if (!isPieceCell(static_cast<int>(i))) continue;
    if (std::find(out.begin(), out.end(), group[i]) == out.end()) out.push_back(group[i]);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Goes through the tile's shape and turn rather than returning the mask, because the ports of the
// chosen tile can differ from the sides asked for. Piece cells and board cells must both pass
// through here for their sides to be comparable.
int portSidesOfMask(int mask) {
  const TileTables::MaskPose pose = TileTables::poseForMask(mask);
  int sides = 0;
  for (int s = 0; s < 4; ++s) {
    if (TileTables::turnedPortKey(pose.shape, pose.dir, s, false) != TileTables::kNoPort) sides |= 1 << s;
  }
  return sides;
}

// Holes write no tile. Since blocksBoardFromTiles takes its size from the tiles, a last row or
// column made only of holes would be lost on the way back.
std::vector<LevelTile> blocksTiles(const BlocksBoard& board) {
  std::vector<LevelTile> tiles;
  for (int r = 0; r < board.rows; ++r) {
    for (int c = 0; c < board.cols; ++c) {
      const int i = board.index(c, r);
      const int g = board.group[static_cast<size_t>(i)];
      if (g == BlocksBoard::kNoCell) continue;
      LevelTile t;
      t.col = c;
      t.row = r;
      // The mask fills the low four bits and the group the rest: group 10 with right and left open
      // (1 + 4) gives 10 * 16 + 5 = 165, and a stone is 12 * 16 = 192.
      t.tileID = g * 16 + (g == BlocksBoard::kStone ? 0 : board.ownMask[static_cast<size_t>(i)]);
      tiles.push_back(t);
    }
  }
  return tiles;
}

// Reverses blocksTiles: 165 / 16 gives group 10 and 165 % 16 gives mask 5. Cells without a tile
// keep kNoCell, and an empty list gives a board of no cells.
BlocksBoard blocksBoardFromTiles(const std::vector<LevelTile>& tiles) {
  int cols = 0;
  int rows = 0;
  for (const LevelTile& t : tiles) {
    cols = std::max(cols, t.col + 1);
    rows = std::max(rows, t.row + 1);
  }
  BlocksBoard board(cols, rows);
  for (const LevelTile& t : tiles) {
    // The size covers only columns and rows from 0 up, so a negative position has no cell to write
    // to.
    if (t.col < 0 || t.row < 0) continue;
    const size_t i = static_cast<size_t>(board.index(t.col, t.row));
    board.group[i] = t.tileID / 16;
    board.ownMask[i] = t.tileID % 16;
  }
  return board;
}

// Unlike blocksBoardFromTiles, this fills shownSides, and that makes the solver judge fits by the
// ports of the loaded tiles instead of by boardMask.
BlocksBoard blocksBoardFromGameTiles(const std::vector<LevelTile>& tiles) {
  constexpr int kFirstFamily = 31;
  int cols = 0;
  int rows = 0;
  for (const LevelTile& t : tiles) {
    cols = std::max(cols, t.col + 1);
    rows = std::max(rows, t.row + 1);
  }
  BlocksBoard board(cols, rows);
  board.shownSides.assign(board.group.size(), 0);
  for (const LevelTile& t : tiles) {
    if (t.col < 0 || t.row < 0) continue;
    const size_t i = static_cast<size_t>(board.index(t.col, t.row));
    const int group = TileTables::familyOf(t.tileID) - kFirstFamily;
    // Family 31 is group 0, so family 41 is group 10 and family 43 the stone. A family outside
    // that range also becomes a stone: the cell exists but no piece may cover it.
    board.group[i] = group >= 0 && group <= BlocksBoard::kStone ? group : BlocksBoard::kStone;
    board.ownMask[i] = t.solutionDir & 15;
    int sides = 0;
    for (int s = 0; s < 4; ++s) {
      // Read from the tile's current turn `dir`, while ownMask comes from solutionDir; the two
      // describe the board cell and the piece cell lying on it.
      if (TileTables::turnedPortKey(TileTables::shapeOf(t.tileID), t.dir, s, false) != TileTables::kNoPort)
        sides |= 1 << s;
    }
    board.shownSides[i] = sides;
  }
  return board;
}

// Outlines are compared without turning them, as pieces never turn. Three pieces of one outline
// count as three pairs.
int lookAlikePairs(const BlocksBoard& board) {
  // A piece's outline: its cells relative to its first cell, in reading order.
  std::vector<std::vector<int>> outlines;
  for (int g : board.groups()) {
    std::vector<int> cells;
    for (int i = 0; i < static_cast<int>(board.group.size()); ++i)
      if (board.group[static_cast<size_t>(i)] == g) cells.push_back(i);
    std::vector<int> outline;
    // The first cell in reading order is the leftmost cell of the piece's top row. Later rows may
    // reach further left, so column offsets can be negative while row offsets cannot.
    const int c0 = cells.front() % board.cols, r0 = cells.front() / board.cols;
    // Packs both offsets into one number; the 16 keeps the column part positive. A cell one down
    // and one to the left becomes (-1 + 16) + 64 = 79. The packing stays unique while column
    // offsets lie between -16 and 47.
    for (int i : cells) outline.push_back((i % board.cols - c0 + 16) + 64 * (i / board.cols - r0));
    outlines.push_back(outline);
  }
  int pairs = 0;
  for (size_t a = 0; a < outlines.size(); ++a)
    for (size_t b = a + 1; b < outlines.size(); ++b)
      if (outlines[a] == outlines[b]) ++pairs;
  return pairs;
}

// ----------------------------------------------------------------------------------------------------------------
// Solver
// ----------------------------------------------------------------------------------------------------------------

namespace {

// Offsets from the piece's anchor, and the port sides of the cell's own lines. `dr` is never
// negative, but `dc` can be.
struct PieceCell {
  int dc, dr, sides;
};

// Backtracking search over the first uncovered cell. It keeps a reference to the board, which must
// outlive the solver and stay unchanged, as the sides are worked out once in the constructor.
class TilingSolver {
 public:
  TilingSolver(const BlocksBoard& board, int limit, long long maxNodes)
      : board_(board), limit_(limit), maxNodes_(maxNodes), covered_(board.group.size(), 0) {
    for (size_t i = 0; i < board.group.size(); ++i) {
      // Sides given by the loaded tiles win; a cell without an entry falls back to the lines
      // derived from the groups.
      boardSides_.push_back(i < board.shownSides.size() ? board.shownSides[i]
                                                        : portSidesOfMask(board.boardMask(static_cast<int>(i))));
    }
    for (int g : board.groups()) {
      // Cells in reading order: the first one is the piece's anchor, which must take the first free cell.
      std::vector<PieceCell> cells;
      int c0 = -1, r0 = -1;
      for (int i = 0; i < static_cast<int>(board.group.size()); ++i) {
        if (board.group[static_cast<size_t>(i)] != g) continue;
        const int c = i % board.cols, r = i / board.cols;
        if (c0 < 0) c0 = c, r0 = r;
        cells.push_back({c - c0, r - r0, portSidesOfMask(board.ownMask[static_cast<size_t>(i)])});
      }
      pieces_.push_back(cells);
    }
    used_.assign(pieces_.size(), 0);
  }

  // Meant for one call per solver, since the counters are not reset. When aborted, the solution
  // count is only a lower bound.
  TilingCount run() {
    search(0);
    result_.aborted = aborted_;
    return result_;
  }

 private:
  bool fits(const std::vector<PieceCell>& piece, int c, int r) const {
    for (const PieceCell& p : piece) {
      const int nc = c + p.dc, nr = r + p.dr;
      if (!board_.inside(nc, nr)) return false;
      const int i = board_.index(nc, nr);
      if (!board_.isPieceCell(i) || covered_[static_cast<size_t>(i)]) return false;
      // Fails when the piece has a side that the board cell lacks: sides 5 (right, left) on a cell
      // showing 4 leave bit 1 over, while on a cell showing 13 nothing is left. Extra lines on the
      // board do not prevent a fit.
      if ((p.sides & ~boardSides_[static_cast<size_t>(i)]) != 0) return false;
    }
    return true;
  }

  // Does no bounds check, so it may only be called for a position that passed `fits`, or to undo
  // such a placement.
  void mark(const std::vector<PieceCell>& piece, int c, int r, char on) {
    for (const PieceCell& p : piece) covered_[static_cast<size_t>(board_.index(c + p.dc, r + p.dr))] = on;
  }

  // Each free piece is tried at just one place, its anchor on the first uncovered cell. This
  // misses no tiling: a piece covering that cell with a later cell of its own would have its
  // anchor on an earlier cell, and those are all covered or take no piece.
  void search(int from) {
    if (result_.solutions >= limit_ || aborted_) return;
    int first = from;
    const int cells = static_cast<int>(covered_.size());
    while (first < cells && (!board_.isPieceCell(first) || covered_[static_cast<size_t>(first)])) ++first;
    // Full cover also means every piece is used, because the pieces were cut from this board and
    // their cells add up to exactly its piece cells.
    if (first == cells) {
      ++result_.solutions;
      return;
    }
    const int c = first % board_.cols, r = first / board_.cols;
    for (size_t k = 0; k < pieces_.size(); ++k) {
      if (used_[k]) continue;
      // Counted before the fit test, so rejected placements are part of the effort too.
      if (++result_.nodes > maxNodes_) {
        aborted_ = true;
        return;
      }
      if (!fits(pieces_[k], c, r)) continue;
      used_[k] = 1;
      mark(pieces_[k], c, r, 1);
      // Everything up to `first` is now covered or takes no piece, so the deeper search can start
      // behind it.
      search(first + 1);
      // The placement is undone before the limit is checked, so covered_ and used_ are back in
      // step on each way out.
      mark(pieces_[k], c, r, 0);
      used_[k] = 0;
      if (result_.solutions >= limit_ || aborted_) return;
    }
  }

  const BlocksBoard& board_;
  int limit_;
  long long maxNodes_;
  std::vector<char> covered_;
  std::vector<int> boardSides_;
  std::vector<std::vector<PieceCell>> pieces_;
  std::vector<char> used_;
  TilingCount result_;
  bool aborted_ = false;
};

}  // namespace

TilingCount countTilings(const BlocksBoard& board, int limit, long long maxNodes) {
  return TilingSolver(board, limit, maxNodes).run();
}

// ----------------------------------------------------------------------------------------------------------------
// Generator
// ----------------------------------------------------------------------------------------------------------------

namespace {

// Grows `pieces` regions from random seeds over the free cells, each step giving a frontier cell to its smallest
// neighbouring region (ties at random), so pieces stay of similar size. False when a cell is left unreachable.
bool partition(BlocksBoard& board, int pieces, Rng& rng) {
  // Stones must already be set, since only kNoCell cells are shared out. `pieces` may not exceed
  // kMaxPieces: group number 12 would read as a stone. On failure the board is left half filled.
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(board.group.size()); ++i)
    if (board.group[static_cast<size_t>(i)] == BlocksBoard::kNoCell) free.push_back(i);
  if (static_cast<int>(free.size()) < pieces) return false;
  rng.shuffle(free);
  std::vector<int> size(static_cast<size_t>(pieces), 1);
  // After the shuffle the first `pieces` cells are the seeds, one for each group, which is why
  // every size starts at 1.
  for (int g = 0; g < pieces; ++g) board.group[static_cast<size_t>(free[static_cast<size_t>(g)])] = g;
  int left = static_cast<int>(free.size()) - pieces;
  while (left > 0) {
    std::vector<std::pair<int, int>> options;  // (cell, group)
    int smallest = 1 << 30;
    for (int i = 0; i < static_cast<int>(board.group.size()); ++i) {
      if (board.group[static_cast<size_t>(i)] != BlocksBoard::kNoCell) continue;
      const int c = i % board.cols, r = i / board.cols;
      for (int s = 0; s < 4; ++s) {
        const int nc = c + TileTables::sideColumnOffset(s), nr = r + TileTables::sideRowOffset(s);
        if (!board.inside(nc, nr)) continue;
        const int g = board.group[static_cast<size_t>(board.index(nc, nr))];
        if (g < 0 || g >= BlocksBoard::kStone) continue;
        const int sz = size[static_cast<size_t>(g)];
        // A smaller region throws away the options gathered so far: with regions of 2 and 3 cells
        // both able to grow, only the cells beside the one of 2 remain. A region with no free
        // neighbour drops out of the comparison by itself.
        if (sz < smallest) {
          smallest = sz;
          options.clear();
        }
        // A cell touching the same region on two sides is entered twice and is therefore twice as
        // likely to be picked as one touching it once.
        if (sz == smallest) options.push_back({i, g});
      }
    }
    // Happens when stones wall off a pocket of free cells that received no seed.
    if (options.empty()) return false;
    const auto [cell, g] = rng.pick(options);
    board.group[static_cast<size_t>(cell)] = g;
    ++size[static_cast<size_t>(g)];
    --left;
  }
  return true;
}

// Lines inside each piece: a random spanning tree (so the piece reads as one), some second joins, and stubs
// towards the board's edge, the holes and the stones.
void drawLines(BlocksBoard& board, const BlocksParams& params, Rng& rng) {
  // Clearing first lets makeBlocks call this again on the same cut without old lines showing
  // through.
  std::fill(board.ownMask.begin(), board.ownMask.end(), 0);
  struct Join {
    int a, b, side;
  };
  std::vector<Join> joins;
  for (int i = 0; i < static_cast<int>(board.group.size()); ++i) {
    if (!board.isPieceCell(i)) continue;
    const int c = i % board.cols, r = i / board.cols;
    // Looking only right and down lists each pair of neighbours once. Both cells must share a
    // group, so the tree below never links two pieces.
    if (c + 1 < board.cols && board.group[static_cast<size_t>(i + 1)] == board.group[static_cast<size_t>(i)])
      joins.push_back({i, i + 1, 0});
    if (r + 1 < board.rows && board.group[static_cast<size_t>(i + board.cols)] == board.group[static_cast<size_t>(i)])
      joins.push_back({i, i + board.cols, 1});
  }
  rng.shuffle(joins);
  std::vector<int> root(board.group.size());
  std::iota(root.begin(), root.end(), 0);
  const auto find = [&](int x) {
    while (root[static_cast<size_t>(x)] != x) x = root[static_cast<size_t>(x)];
    return x;
  };
  const auto draw = [&](const Join& j) {
    // Both cells get their half of the join, for example bit 0 (right) on `a` and bit 2 (left) on
    // `b`.
    board.ownMask[static_cast<size_t>(j.a)] |= 1 << j.side;
    board.ownMask[static_cast<size_t>(j.b)] |= 1 << TileTables::oppositeSide(j.side);
  };
  for (const Join& j : joins) {
    const int a = find(j.a), b = find(j.b);
    // Cells not yet connected always get their join, which keeps the piece in one figure. A join
    // that would close a loop is optional: a 2 by 2 square has four joins, three are always drawn
    // and the fourth by extraLinePercent.
    if (a != b) {
      root[static_cast<size_t>(a)] = b;
      draw(j);
    } else if (rng.chance(params.extraLinePercent)) {
      draw(j);
    }
  }
  for (int i = 0; i < static_cast<int>(board.group.size()); ++i) {
    if (!board.isPieceCell(i)) continue;
    const int c = i % board.cols, r = i / board.cols;
    for (int s = 0; s < 4; ++s) {
      const int nc = c + TileTables::sideColumnOffset(s), nr = r + TileTables::sideRowOffset(s);
      // Sides facing another piece get no stub, because boardMask draws a line there anyway and a
      // stub would not show.
      const bool open = !board.inside(nc, nr) || !board.isPieceCell(board.index(nc, nr));
      if (open && rng.chance(params.stubPercent)) board.ownMask[static_cast<size_t>(i)] |= 1 << s;
    }
  }
}

// Partition evens out sizes but cannot promise a minimum, as a region can be closed in by its
// neighbours early on.
bool piecesLargeEnough(const BlocksBoard& board, int minCells) {
  for (int g : board.groups())
    if (std::count(board.group.begin(), board.group.end(), g) < minCells) return false;
  return true;
}

// Every piece cell must fit its own place: the game's tile for a cell's lines may carry ports its mask does not
// name (a lone dot), so this is not automatic.
bool solutionFits(const BlocksBoard& board) {
  for (int i = 0; i < static_cast<int>(board.group.size()); ++i) {
    if (!board.isPieceCell(i)) continue;
    const int own = portSidesOfMask(board.ownMask[static_cast<size_t>(i)]);
    // The same subset test as in the solver. If the intended placement failed it, a count of one
    // tiling could belong to a different arrangement than the one the level file stores.
    if ((own & ~portSidesOfMask(board.boardMask(i))) != 0) return false;
  }
  return true;
}

}  // namespace

BlocksBoard randomBlocksBoard(const BlocksParams& params, Rng& rng) {
  BlocksBoard board(params.cols, params.rows);
  std::vector<int> cells(board.group.size());
  std::iota(cells.begin(), cells.end(), 0);
  rng.shuffle(cells);
  // Stones go down before the partition, which then fills every remaining cell or fails, so a
  // finished board has no holes.
  for (int k = 0; k < params.stones && k < static_cast<int>(cells.size()); ++k)
    board.group[static_cast<size_t>(cells[static_cast<size_t>(k)])] = BlocksBoard::kStone;
  // The default board has an empty `group`, which is how callers recognise a failed cut.
  if (!partition(board, params.pieces, rng) || !piecesLargeEnough(board, params.minPieceCells)) return {};
  drawLines(board, params, rng);
  return board;
}

BlocksBoard blocksTutorialBoard() {
  // Five by three: piece 11 (group 10) is the bottom row and the middle column, pieces 6 and 7 (groups 5, 6) are
  // the two squares beside it. The squares differ by the one join each leaves out, which the board shows as a gap:
  // the left square misses its top join, the right one its bottom join. The tutorial hand drops piece 7 at
  // (w, h), piece 6 at (4w, h) and piece 11 at (2.5w, 0) of the board, which lands each on these cells.
  BlocksBoard board(5, 3);
  const int layout[3][5] = {{6, 6, 10, 5, 5}, {6, 6, 10, 5, 5}, {10, 10, 10, 10, 10}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) board.group[static_cast<size_t>(board.index(c, r))] = layout[r][c];
  // The same bit order as the sides in ownMask.
  const int right = 1, down = 2, left = 4, up = 8;
  // The cell at column 1, row 0 has own mask 2 (down). Its right neighbour belongs to group 10, so
  // boardMask shows 2 | 1 = 3; its left neighbour is of the same group, so the missing top join
  // stays a gap.
  const int masks[3][5] = {
      {down, down, down, down | right, left | down},
      {up | right, left | up, up | down, up, up},
      {right, left | right, left | right | up, left | right, left},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) board.ownMask[static_cast<size_t>(board.index(c, r))] = masks[r][c];
  return board;
}

namespace {

// Board sizes, piece counts, stones and lines per difficulty, walked from the first map of a world to the last.
struct Step {
  // The last two are percentages. {4, 5, 5, 6, 0, 1, 30, 20} is 4 columns by 5 rows, 5 to 6
  // pieces, at most one stone, 30 percent second joins and 20 percent stubs. piecesHi must stay
  // within kMaxPieces.
  int cols, rows, piecesLo, piecesHi, stonesLo, stonesHi, extraLines, stubs;
};

// The tables are static because makeBlocks keeps a reference to a row after this returns.
const std::vector<Step>& stepsFor(int difficulty) {
  static const std::vector<Step> beginner = {
      {3, 3, 3, 3, 0, 0, 40, 25}, {3, 4, 3, 4, 0, 0, 40, 25}, {4, 3, 3, 4, 0, 0, 35, 25}, {4, 4, 4, 4, 0, 1, 35, 20}};
  static const std::vector<Step> medium = {
      {4, 4, 4, 5, 0, 1, 30, 20}, {4, 5, 5, 6, 0, 1, 30, 20}, {5, 4, 5, 6, 0, 2, 25, 20}, {5, 5, 5, 7, 0, 2, 25, 15}};
  static const std::vector<Step> expert = {
      {5, 5, 6, 7, 0, 2, 20, 15}, {5, 6, 7, 8, 1, 2, 20, 15}, {6, 5, 7, 8, 1, 2, 15, 15}, {6, 6, 8, 9, 1, 3, 15, 10}};
  static const std::vector<Step> master = {{6, 6, 8, 9, 1, 3, 15, 10},
                                           {6, 7, 9, 10, 1, 3, 10, 10},
                                           {7, 6, 9, 11, 2, 3, 10, 10},
                                           {7, 7, 10, 12, 2, 4, 10, 8}};
  switch (difficulty) {
    case 0: return beginner;
    case 1: return medium;
    case 2: return expert;
    default: return master;
  }
}

}  // namespace

// Cuts random boards, keeps those with exactly one tiling and picks one by score. The random
// choices come from the request's seed, so adding or reordering draws from `rng` changes the
// levels made.
Level makeBlocks(const MapRequest& request) {
  Level level;
  BlocksBoard chosen;
  TilingCount chosenCount;
  if (request.difficulty == 0 && request.index == 0) {  // the Beginner board the tutorial hand plays
    chosen = blocksTutorialBoard();
    chosenCount = countTilings(chosen);
  } else {
    Rng rng(request.seed);
    const Step& step = byProgress(stepsFor(request.difficulty), request);
    // Beginner keeps the easiest of a few unique boards, the harder worlds the hardest (most look-alikes first).
    const bool easiest = request.difficulty == 0;
    // Candidates to compare: 2, 4, 6 and 8 for difficulties 0 to 3. If 4000 cuts yield fewer, the
    // best found so far is used.
    const int wanted = 2 + 2 * request.difficulty;
    int unique = 0;
    long long chosenScore = 0;
    for (int attempt = 0; attempt < 4000 && unique < wanted; ++attempt) {
      BlocksParams params;
      params.cols = step.cols;
      params.rows = step.rows;
      params.pieces = rng.range(step.piecesLo, step.piecesHi);
      params.stones = rng.range(step.stonesLo, step.stonesHi);
      params.extraLinePercent = step.extraLines;
      params.stubPercent = step.stubs;
      BlocksBoard board = randomBlocksBoard(params, rng);
      if (board.group.empty()) continue;
      // The cut is kept while its lines are drawn again a few times: the lines are what makes a tiling unique.
      for (int redraw = 0; redraw < 6; ++redraw) {
        if (redraw > 0) drawLines(board, params, rng);
        // Checked before the solver because it costs one pass over the cells, not a search.
        if (!solutionFits(board)) continue;
        // A limit of 2 is enough to tell one tiling from several. A search that hits the node cap
        // proves nothing, so the next line drops that board as well.
        const TilingCount count = countTilings(board, 2, 2'000'000);
        if (count.aborted || count.solutions != 1) continue;
        ++unique;
        // One look-alike pair weighs as much as 1000 placements: 3 pairs with 500 nodes score 3500
        // and beat no pairs with 3000, but not no pairs with 4000.
        const long long score = count.nodes + 1000LL * lookAlikePairs(board);
        if (chosen.group.empty() || (easiest ? score < chosenScore : score > chosenScore)) {
          chosen = board;
          chosenCount = count;
          chosenScore = score;
        }
        // One cut supplies at most one candidate, so the candidates compared come from different
        // cuts.
        break;
      }
    }
  }
  // With no unique board found the level goes back without tiles.
  if (chosen.group.empty()) return level;
  level.tiles = blocksTiles(chosen);
  level.stats.cols = chosen.cols;
  level.stats.rows = chosen.rows;
  // For a generated board this is the whole search tree: with one tiling found and a limit of 2,
  // the solver had to try everything.
  level.stats.effort = chosenCount.nodes;
  level.stats.depth = lookAlikePairs(chosen);
  level.stats.solutions = chosenCount.solutions;
  return level;
}

// Expects tiles as the level file stores them; loaded game tiles have other IDs and need
// blocksBoardFromGameTiles.
int blocksPieceCount(const Level& level) { return blocksBoardFromTiles(level.tiles).pieceCount(); }

}  // namespace levelgen
