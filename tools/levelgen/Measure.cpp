/*
 * Puts a finished map through the solver that fits its game type and turns the answer into common
 * figures and, if something is wrong, a problem text. measureMap picks the branch from the game
 * type and its traits, and each special branch returns on its own, so the turning and tray modes
 * are what is left at the end. The stats fields change meaning with the branch: effort may be
 * search nodes, guesses or a number of slides. slidesSolveWithoutBlockers is the extra check for
 * slide levels that come with a stored solution.
 */
#include "tools/levelgen/Measure.h"

#include "game/data/WorldTables.h"
#include "tools/levelgen/LineProof.h"
#include "tools/levelgen/Puzzles.h"
#include "tools/levelgen/SlideSolver.h"
#include "tools/levelgen/modes/Blocks.h"
#include "tools/levelgen/modes/CrossPath.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

// Enough for every shipped slide level; a larger search is reported with the stored solution's length.
constexpr long long kSlideStates = 150000;

// Chance that one tile turned to a random direction (then folded, as the game does) shows its solution.
double poseChance(const TileRules& rules, const LevelTile& t) {
  // Counts raw directions rather than distinct poses, because the scramble draws from four and
  // folds afterwards. A tile whose solved lines show in two of the four gives 2 / 4 = 0.5.
  int hits = 0;
  for (int d = 0; d < 4; ++d)
    if (sameArrangement(rules.ports(t.tileID, foldDir(rules, t.tileID, d)), rules.ports(t.tileID, t.solutionDir)))
      ++hits;
  return hits / 4.0;
}

}  // namespace

Measurement measureMap(int world, GameType gameType, const std::vector<LevelTile>& tiles, bool randomStart,
                       const std::vector<SlideMove>& slides) {
  Measurement m;
  const TileRules rules = TileRules::forWorld(world);
  const BoardSize b = boardSize(tiles);
  m.stats.cols = b.cols;
  m.stats.rows = b.rows;
  if (tiles.empty()) {
    m.problem = "no tiles";
    return m;
  }
  if (traitsOfGameType(gameType).board == BoardKind::Expand) {
    CrossBoard board;
    if (!crossBoardFromTiles(tiles, board, &m.problem)) return m;
    const CrossSolve solve = solveCross(board, 2);
    m.stats.solutions = solve.solutions;
    m.stats.effort = solve.nodes;
    m.stats.depth = solve.guesses;
    m.pieces = static_cast<int>(board.sources.size());
    // Zero found by a search that gave up proves nothing, so only a finished search may call the
    // board unsolvable.
    if (solve.solutions == 0 && !solve.aborted) m.problem = "the solver finds no solution";
    if (solve.solutions > 1) m.problem = "a second solution exists (a hint could break a correct board)";
    // A single solution must also match the stored branches source by source; otherwise the level
    // data and the solver disagree about the board.
    if (solve.solutions == 1 && solve.first.size() == board.sources.size()) {
      for (size_t s = 0; s < board.sources.size(); ++s)
        if (solve.first[s] != board.sources[s].branches) m.problem = "the solver's only solution is not the stored one";
    }
    return m;
  }
  if (gameType == GameType::Blocks) {
    const BlocksBoard board = blocksBoardFromGameTiles(tiles);
    const TilingCount count = countTilings(board, 2);
    m.stats.solutions = count.solutions;
    m.stats.effort = count.nodes;
    m.stats.depth = lookAlikePairs(board);
    m.pieces = board.pieceCount();
    // Tested first, since the counts of an aborted search are not final and would be misread by
    // the cases below.
    if (count.aborted) {
      m.problem = "the tiling solver gave up before it could prove one way to lay the pieces";
    } else if (count.solutions == 0) {
      m.problem = "the pieces cannot be laid to cover the board";
    } else if (count.solutions > 1) {
      m.problem = "the pieces can be laid in more than one way (a hint would call a correct board wrong)";
    }
    return m;
  }
  if (isLineMode(gameType)) {
    countLineSolutions(gameType, tiles, m.stats);
    if (m.stats.solutions == 0) m.problem = "no line solves the board";
    if (m.stats.solutions > 1)
      m.problem = "a second way of drawing the lines solves the board; the hints would contradict it";
    if (m.stats.solutions < 0) m.problem = "the solver gives up before proving the line the only one";
    return m;
  }
  if (traitsOfGameType(gameType).slide) {
    const SlideSearch search = solveSlides(SlideBoard(tiles, rules), kSlideStates);
    // The search looks for one way only, so 1 here means solvable, not unique. When it runs out of
    // states, the stored slides stand in for the answer and their number becomes the effort.
    m.stats.solutions = search.found || !slides.empty() ? 1 : 0;
    m.stats.effort = search.found ? static_cast<long long>(search.moves.size()) : static_cast<long long>(slides.size());
    m.stats.depth = search.states;
    m.pieces = static_cast<int>(m.stats.effort);
    if (!search.found && !search.aborted) m.problem = "no sequence of slides solves the board";
    if (!slides.empty() && !slidesSolveWithoutBlockers(world, tiles, slides))
      m.problem = "once a hint clears the blockers, the stored slides no longer solve the board";
    return m;
  }
  const JoinRule rule = ruleForType(gameType, tiles, rules);
  SolverPuzzle puzzle;
  if (traitsOfGameType(gameType).tray) {
    // Tray pieces are the tiles marked with flagH; their cells are handed to the puzzle as holes
    // and counted as pieces.
    std::vector<bool> isHole;
    for (const LevelTile& t : tiles) {
      isHole.push_back(t.flagH);
      if (t.flagH) ++m.pieces;
    }
    puzzle = trayPuzzle(tiles, isHole, rule, rules);
  } else {
    puzzle = turningPuzzle(tiles, rule, rules);
  }
  // Stops at two solutions, enough to tell a unique board from an ambiguous one. In these modes a
  // second solution shows only in the stats and sets no problem.
  const SolverResult r = solve(puzzle, {2, 2'000'000});
  m.stats.solutions = r.solutions;
  m.stats.effort = r.guesses;
  m.stats.depth = r.rounds;
  if (r.solutions == 0 && !r.aborted) m.problem = "the solver finds no solution";
  if (randomStart && r.solutions > 0) {
    double chance = 1.0;
    for (const LevelTile& t : tiles) chance *= poseChance(rules, t);
    // The product is the chance of hitting the stored solution, and multiplying by the count
    // treats each solution found as equally likely. Three tiles at 0.5 with one solution give
    // 0.125.
    m.startChance = chance * r.solutions;
  }
  return m;
}

bool slidesSolveWithoutBlockers(int world, const std::vector<LevelTile>& tiles, const std::vector<SlideMove>& slides) {
  const TileRules rules = TileRules::forWorld(world);
  const BoardSize b = boardSize(tiles);
  // Which cells hold a blocker, followed through the slides.
  std::vector<char> blocker(static_cast<size_t>(b.cols * b.rows), 0);
  std::vector<LevelTile> kept;
  for (const LevelTile& t : tiles) {
    const bool isBlocker = !t.flagE && !t.flagH && !rules.isEnd(t.tileID);
    if (isBlocker)
      blocker[static_cast<size_t>(t.col + b.cols * t.row)] = 1;
    else
      kept.push_back(t);
  }
  // Nothing was taken away, so a hint changes nothing and the slides need no replay.
  if (kept.size() == tiles.size()) return true;
  // The board keeps its size when a hint takes tiles away.
  SlideBoard board(kept, rules, b.cols, b.rows);
  for (const SlideMove& mv : slides) {
    const size_t from = static_cast<size_t>(mv.fromCol + b.cols * mv.fromRow);
    const size_t to = static_cast<size_t>(mv.toCol + b.cols * mv.toRow);
    // A negative index turns into a huge value as size_t, so this one comparison also rejects it.
    if (from >= blocker.size() || to >= blocker.size()) return false;
    // A blocker's own slide is not played, as the blocker is no longer on the board, but its
    // position is still followed. Otherwise a later slide of the same blocker would be taken for a
    // path tile's move and fail.
    if (blocker[from]) {
      blocker[to] = 1;
      blocker[from] = 0;
      continue;
    }
    // With fewer tiles on the board every target that was free is still free.
    if (!board.movable(static_cast<int>(from)) || board.cells()[to] != '\0') return false;
    board.apply(mv);
  }
  return board.solved();
}

}  // namespace levelgen
