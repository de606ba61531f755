/*
 * Turns a level's tile list into puzzles for the solver and compares the solver's answers with the
 * level's own solution. Cells are numbered col + cols * row throughout, and a cell's option list
 * holds the turns it may take, or the one empty option. turningPuzzle leaves the turns open,
 * posePuzzle fixes them, and solvedInPose uses the latter unless the rule can be checked port by
 * port. scrambleStart relies on solvedInPose to reject starts that are already solved.
 */
#include "tools/levelgen/Puzzles.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace levelgen {

// Takes the largest column and row plus one, so a single tile at column 2, row 0 gives 3 x 1, and
// an empty list gives 0 x 0.
BoardSize boardSize(const std::vector<LevelTile>& tiles) {
  BoardSize b;
  for (const LevelTile& t : tiles) {
    b.cols = std::max(b.cols, t.col + 1);
    b.rows = std::max(b.rows, t.row + 1);
  }
  return b;
}

namespace {

SolverPuzzle sizedPuzzle(const BoardSize& b, JoinRule rule) {
  SolverPuzzle p;
  p.cols = b.cols;
  p.rows = b.rows;
  p.rule = rule;
  p.cells.resize(static_cast<size_t>(b.cols * b.rows));
  return p;
}

// Cells that no tile filled hold no tile.
void emptyTheRest(SolverPuzzle& p) {
  // Has to run after the tiles are placed, since an option list that is still empty is what marks
  // a cell without a tile.
  for (SolverCell& cell : p.cells)
    if (cell.options.empty()) cell.options = {emptyOption()};
}

// The turns of each tile kind, worked out once per board: a board repeats a handful of kinds.
class TurnsByTile {
 public:
  explicit TurnsByTile(const TileRules& rules) : rules_(rules) {}
  // The reference points into known_, which may move when a later call adds a kind, so use or copy
  // it before asking again.
  const std::vector<CellOption>& of(int tileID) {
    for (const auto& [id, options] : known_)
      if (id == tileID) return options;
    known_.emplace_back(tileID, turnOptions(rules_, tileID));
    return known_.back().second;
  }

 private:
  const TileRules& rules_;
  std::vector<std::pair<int, std::vector<CellOption>>> known_;
};

// A board whose tiles stand as they are: under Closed every port must face a port, under Apart none may.
bool joinsInPose(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, bool solutionPose) {
  const BoardSize b = boardSize(tiles);
  std::vector<int8_t> mask(static_cast<size_t>(b.cols * b.rows), 0);
  for (const LevelTile& t : tiles)
    mask[t.col + b.cols * t.row] = static_cast<int8_t>(rules.portMask(t.tileID, solutionPose ? t.solutionDir : t.dir));
  for (int r = 0; r < b.rows; ++r)
    for (int c = 0; c < b.cols; ++c) {
      // Bits 0 to 3 of a mask stand for right, down, left and up. A neighbour is therefore asked
      // for the opposite bit: the cell to the right for bit 2, the one below for bit 3.
      const int m = mask[c + b.cols * r];
      // Right and down are checked from this cell, left and up from its neighbours; the border faces nothing.
      const bool right = c + 1 < b.cols && (mask[c + 1 + b.cols * r] >> 2 & 1);
      const bool down = r + 1 < b.rows && (mask[c + b.cols * (r + 1)] >> 3 & 1);
      const bool open[4] = {right, down, c > 0 && (mask[c - 1 + b.cols * r] & 1),
                            r > 0 && (mask[c + b.cols * (r - 1)] >> 1 & 1)};
      for (int s = 0; s < 4; ++s) {
        const bool has = m >> s & 1;
        // Closed fails on any mismatch, including a neighbour's port that meets a blank side or a
        // port on the border; Apart fails just where two ports meet.
        if (rule == JoinRule::Closed ? has != open[s] : has && open[s]) return false;
      }
    }
  return true;
}

}  // namespace

SolverPuzzle turningPuzzle(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules) {
  SolverPuzzle p = sizedPuzzle(boardSize(tiles), rule);
  TurnsByTile turns(rules);
  for (const LevelTile& t : tiles) p.cells[t.col + p.cols * t.row].options = turns.of(t.tileID);
  emptyTheRest(p);
  return p;
}

SolverPuzzle posePuzzle(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, bool solutionPose) {
  SolverPuzzle p = sizedPuzzle(boardSize(tiles), rule);
  for (const LevelTile& t : tiles)
    p.cells[t.col + p.cols * t.row].options = {fixedOption(rules, t.tileID, solutionPose ? t.solutionDir : t.dir)};
  emptyTheRest(p);
  return p;
}

bool solvedInPose(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, bool solutionPose) {
  if (tiles.empty()) return true;
  // The rules without lines need no solver: each join is checked where it stands.
  if (rule == JoinRule::Closed || rule == JoinRule::Apart) return joinsInPose(tiles, rule, rules, solutionPose);
  // With one option per cell there is a single possible choice, so one solution means the pose
  // itself meets the rule.
  return solve(posePuzzle(tiles, rule, rules, solutionPose), {1, 10}).solutions == 1;
}

// Goes through the tiles in list order and compares port arrangements, not tile ids or directions,
// so another turn that looks the same is no difference. `choice` must hold an option index for the
// cell of each tile.
int firstDifference(const SolverPuzzle& puzzle, const std::vector<int>& choice, const std::vector<LevelTile>& tiles,
                    const TileRules& rules) {
  for (const LevelTile& t : tiles) {
    const int cell = t.col + puzzle.cols * t.row;
    const CellOption& o = puzzle.cells[cell].options[choice[cell]];
    if (o.tileID < 0 || !sameArrangement(o.ports, rules.ports(t.tileID, t.solutionDir))) return cell;
  }
  return -1;
}

bool isIntended(const SolverPuzzle& puzzle, const std::vector<int>& choice, const std::vector<LevelTile>& tiles,
                const TileRules& rules) {
  return firstDifference(puzzle, choice, tiles, rules) < 0;
}

// For two distinct turns, direction 3 becomes 1; for one, any direction becomes 0.
int foldDir(const TileRules& rules, int tileID, int dir) {
  const int n = rules.rotations(tileID);
  if (n == 2) return dir % 2;
  if (n == 1) return 0;
  return dir;
}

void scrambleStart(std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, int wrongPercent, Rng& rng) {
  std::vector<size_t> turnable;
  TurnsByTile turns(rules);
  for (size_t k = 0; k < tiles.size(); ++k)
    if (turns.of(tiles[k].tileID).size() > 1) turnable.push_back(k);
  // Rounds up: 7 turnable tiles at 50 percent need (350 + 99) / 100 = 4 wrong ones.
  const size_t wanted = (turnable.size() * static_cast<size_t>(wrongPercent) + 99) / 100;
  for (int attempt = 0; attempt < 100; ++attempt) {
    size_t wrong = 0;
    for (LevelTile& t : tiles) {
      t.dir = foldDir(rules, t.tileID, rng.below(4));
      // Counts by ports, because a different direction may still show the solution.
      if (!sameArrangement(rules.ports(t.tileID, t.dir), rules.ports(t.tileID, t.solutionDir))) ++wrong;
    }
    if (wrong >= wanted && !solvedInPose(tiles, rule, rules, false)) return;
  }
  // Small boards: turn every turnable tile one step off its solution.
  for (size_t k : turnable) {
    LevelTile& t = tiles[k];
    // The first step that changes the ports wins; a step that leaves them the same would not move
    // the tile off its solution.
    for (int step = 1; step < 4; ++step) {
      const int d = foldDir(rules, t.tileID, (t.solutionDir + step) % 4);
      if (!sameArrangement(rules.ports(t.tileID, d), rules.ports(t.tileID, t.solutionDir))) {
        t.dir = d;
        break;
      }
    }
  }
}

}  // namespace levelgen
