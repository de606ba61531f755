/*
 * Routes a map request to the generator of its game type and holds the steps generators share for
 * choosing and recording a level. findUnique draws tile sets from a callback, solves each under a
 * join rule such as ruleForType gives, and ranks them with effortScore. fillStats then copies a
 * solver result into the level.
 */
#include "tools/levelgen/modes/Mode.h"

#include "tools/levelgen/modes/Blocks.h"
#include "tools/levelgen/modes/ColorLines.h"
#include "tools/levelgen/modes/CrossPath.h"
#include "tools/levelgen/modes/LinePath.h"

namespace levelgen {

// `tiles` matters only for PipeConnect; the other types get a fixed rule.
JoinRule ruleForType(GameType gameType, const std::vector<LevelTile>& tiles, const TileRules& rules) {
  switch (gameType) {
    case GameType::Split: return JoinRule::Apart;
    case GameType::ColorLoops: return JoinRule::ClosedColours;
    case GameType::ColorTiles: return JoinRule::EndLines;
    case GameType::PipeConnect:
      // With a plain end piece on the board only the lines from the ends count; without, every pipe must close.
      for (const LevelTile& t : tiles)
        if (TileRules::shapeOf(t.tileID) == rules.shapeForMask(1).shape) return JoinRule::EndLines;
      return JoinRule::Closed;
    default: return JoinRule::Closed;
  }
}

// 3 guesses and 20 rounds score 320, so a puzzle with 2 guesses ranks above it only from 121
// rounds on.
long long effortScore(const SolverResult& result) { return result.guesses * 100 + result.rounds; }

Candidate findUnique(int attempts, int wanted, Prefer prefer, JoinRule rule, const TileRules& rules, Rng& rng,
                     const std::function<std::vector<LevelTile>(Rng&)>& build, long long maxGuesses) {
  Candidate best;
  bool have = false;
  int unique = 0;
  for (int attempt = 0; attempt < attempts && unique < wanted; ++attempt) {
    std::vector<LevelTile> tiles = build(rng);
    // A rejected candidate still uses up an attempt.
    if (tiles.empty() || !solvedInPose(tiles, rule, rules, true)) continue;
    SolverResult result = solve(turningPuzzle(tiles, rule, rules), {2, 400000});
    if (result.aborted || result.solutions == 0 || result.guesses > maxGuesses) continue;
    if (result.solutions == 1) ++unique;
    bool better = !have || result.solutions < best.result.solutions;
    // Effort only breaks ties between equal solution counts, so a unique board beats an ambiguous
    // one however hard either is. On equal effort the earlier candidate stays.
    if (have && result.solutions == best.result.solutions) {
      better = prefer == Prefer::Hardest ? effortScore(result) > effortScore(best.result)
                                         : effortScore(result) < effortScore(best.result);
    }
    if (better) {
      best.tiles = std::move(tiles);
      best.result = std::move(result);
      have = true;
    }
  }
  // When every attempt was passed over, this candidate has no tiles.
  return best;
}

// Needs level.tiles filled first, since the size is measured from them. Guesses and rounds are
// stored apart, not as the combined effortScore.
void fillStats(Level& level, const SolverResult& result) {
  const BoardSize b = boardSize(level.tiles);
  level.stats.cols = b.cols;
  level.stats.rows = b.rows;
  level.stats.effort = result.guesses;
  level.stats.depth = result.rounds;
  level.stats.solutions = result.solutions;
}

Level makeMap(const MapRequest& request, const TileRules& rules) {
  switch (request.gameType) {
    case GameType::Loops: return makeLoops(request, rules);
    case GameType::Split: return makeSplit(request, rules);
    case GameType::ColorLoops: return makeColorLoops(request, rules);
    // The names cross here: ColorTiles uses makeColorConnect, while ColorConnect uses
    // makeColorLines.
    case GameType::ColorTiles: return makeColorConnect(request, rules);
    case GameType::PipeLoops: return makePipeLoops(request, rules);
    case GameType::PipeConnect: return makePipeConnect(request, rules);
    case GameType::Slide: return makeSlide(request, rules);
    case GameType::CrossPath: return makeCrossPath(request);
    case GameType::Blocks: return makeBlocks(request);
    case GameType::ColorConnect: return makeColorLines(request);
    case GameType::NumberMaze: return makeNumberMaze(request);
    case GameType::OneLine: return makeOneLine(request);
    default: return {};
  }
}

}  // namespace levelgen
