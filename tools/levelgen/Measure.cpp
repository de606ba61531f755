#include "tools/levelgen/Measure.h"

#include "tools/levelgen/Puzzles.h"
#include "tools/levelgen/SlideSolver.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

constexpr long long kSlideStates = 400000;

// Chance that one tile turned to a random direction (then folded, as the game does) shows its solution.
double poseChance(const TileRules& rules, const LevelTile& t) {
  int hits = 0;
  for (int d = 0; d < 4; ++d)
    if (sameArrangement(rules.ports(t.tileID, foldDir(rules, t.tileID, d)), rules.ports(t.tileID, t.solutionDir))) ++hits;
  return hits / 4.0;
}

}  // namespace

Measurement measureMap(int world, int gameType, const std::vector<LevelTile>& tiles, bool randomStart) {
  Measurement m;
  const TileRules rules = TileRules::forWorld(world);
  const BoardSize b = boardSize(tiles);
  m.stats.cols = b.cols;
  m.stats.rows = b.rows;
  if (tiles.empty()) {
    m.problem = "no tiles";
    return m;
  }
  if (gameType == 8) {
    const SlideSearch search = solveSlides(SlideBoard(tiles, rules), kSlideStates);
    m.stats.solutions = search.found ? 1 : 0;
    m.stats.effort = static_cast<long long>(search.moves.size());
    m.stats.depth = search.states;
    m.pieces = static_cast<int>(search.moves.size());
    if (!search.found && !search.aborted) m.problem = "no sequence of slides solves the board";
    // A hint clears every loose blocker; the level must stay solvable after it.
    std::vector<LevelTile> cleared;
    for (const LevelTile& t : tiles)
      if (t.flagE || t.flagH || rules.isEnd(t.tileID)) cleared.push_back(t);
    if (cleared.size() != tiles.size() && boardSize(cleared).cols == b.cols && boardSize(cleared).rows == b.rows) {
      const SlideSearch after = solveSlides(SlideBoard(cleared, rules), kSlideStates);
      if (!after.found && !after.aborted) m.problem = "no slides solve the board once a hint clears the blockers";
    }
    return m;
  }
  const JoinRule rule = ruleForType(gameType, tiles, rules);
  SolverPuzzle puzzle;
  if (gameType == 7) {
    std::vector<bool> isHole;
    for (const LevelTile& t : tiles) {
      isHole.push_back(t.flagH);
      if (t.flagH) ++m.pieces;
    }
    puzzle = trayPuzzle(tiles, isHole, rule, rules);
  } else {
    puzzle = turningPuzzle(tiles, rule, rules);
  }
  const SolverResult r = solve(puzzle, {2, 2'000'000});
  m.stats.solutions = r.solutions;
  m.stats.effort = r.guesses;
  m.stats.depth = r.rounds;
  if (r.solutions == 0 && !r.aborted) m.problem = "the solver finds no solution";
  if (randomStart && r.solutions > 0) {
    double chance = 1.0;
    for (const LevelTile& t : tiles) chance *= poseChance(rules, t);
    m.startChance = chance * r.solutions;
  }
  return m;
}

}  // namespace levelgen
