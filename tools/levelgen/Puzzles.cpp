#include "tools/levelgen/Puzzles.h"

#include <algorithm>

namespace levelgen {

BoardSize boardSize(const std::vector<LevelTile>& tiles) {
  BoardSize b;
  for (const LevelTile& t : tiles) {
    b.cols = std::max(b.cols, t.col + 1);
    b.rows = std::max(b.rows, t.row + 1);
  }
  return b;
}

namespace {

SolverPuzzle emptyPuzzle(const BoardSize& b, JoinRule rule) {
  SolverPuzzle p;
  p.cols = b.cols;
  p.rows = b.rows;
  p.rule = rule;
  p.cells.assign(static_cast<size_t>(b.cols * b.rows), SolverCell{{emptyOption()}});
  return p;
}

}  // namespace

SolverPuzzle turningPuzzle(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules) {
  SolverPuzzle p = emptyPuzzle(boardSize(tiles), rule);
  for (const LevelTile& t : tiles) p.cells[t.col + p.cols * t.row].options = turnOptions(rules, t.tileID);
  return p;
}

SolverPuzzle posePuzzle(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, bool solutionPose) {
  SolverPuzzle p = emptyPuzzle(boardSize(tiles), rule);
  for (const LevelTile& t : tiles)
    p.cells[t.col + p.cols * t.row].options = {fixedOption(rules, t.tileID, solutionPose ? t.solutionDir : t.dir)};
  return p;
}

bool solvedInPose(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, bool solutionPose) {
  if (tiles.empty()) return true;
  return solve(posePuzzle(tiles, rule, rules, solutionPose), {1, 10}).solutions == 1;
}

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

int foldDir(const TileRules& rules, int tileID, int dir) {
  const int n = rules.rotations(tileID);
  if (n == 2) return dir % 2;
  if (n == 1) return 0;
  return dir;
}

void scrambleStart(std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, int wrongPercent, Rng& rng) {
  std::vector<size_t> turnable;
  for (size_t k = 0; k < tiles.size(); ++k)
    if (turnOptions(rules, tiles[k].tileID).size() > 1) turnable.push_back(k);
  const size_t wanted = (turnable.size() * static_cast<size_t>(wrongPercent) + 99) / 100;
  for (int attempt = 0; attempt < 100; ++attempt) {
    size_t wrong = 0;
    for (LevelTile& t : tiles) {
      t.dir = foldDir(rules, t.tileID, rng.below(4));
      if (!sameArrangement(rules.ports(t.tileID, t.dir), rules.ports(t.tileID, t.solutionDir))) ++wrong;
    }
    if (wrong >= wanted && !solvedInPose(tiles, rule, rules, false)) return;
  }
  // Small boards: turn every turnable tile one step off its solution.
  for (size_t k : turnable) {
    LevelTile& t = tiles[k];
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
