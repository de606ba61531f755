#pragma once
// What every mode generator receives and shares: which map of which world to make, and the helpers that
// turn a world's progress into board sizes and settings.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/data/GameType.h"
#include "tools/levelgen/LevelData.h"
#include "tools/levelgen/Puzzles.h"
#include "tools/levelgen/Rng.h"
#include "tools/levelgen/Solver.h"
#include "tools/levelgen/TileRules.h"

namespace levelgen {

struct MapRequest {
  int world = 0;
  GameType gameType = GameType::None;
  int difficulty = 0;  // 0 Beginner .. 3 Master
  int index = 0;
  int count = 1;
  uint64_t seed = 0;
  // How far through its world the map is: 0 for the first map, 1000 for the last.
  int progress() const { return count > 1 ? index * 1000 / (count - 1) : 0; }
};

struct Size2 {
  int cols;
  int rows;
};

// The entry of `table` for the map's place in its world: the table is walked from start to end.
template <class T>
const T& byProgress(const std::vector<T>& table, const MapRequest& request) {
  size_t k = static_cast<size_t>(request.progress()) * table.size() / 1001;
  return table[k < table.size() ? k : table.size() - 1];
}

// The rule each turning or tray mode is solved by.
JoinRule ruleForType(GameType gameType, const std::vector<LevelTile>& tiles, const TileRules& rules);

// Builds candidate tile sets and keeps one with exactly one solution: among the first `wanted` unique
// candidates the hardest (or the easiest) by solver effort. Without a unique candidate within `attempts`,
// the one with the fewest solutions.
struct Candidate {
  std::vector<LevelTile> tiles;
  SolverResult result;
};
enum class Prefer { Easiest, Hardest };
// Candidates that need more than `maxGuesses` guesses are passed over (too hard for their place).
Candidate findUnique(int attempts, int wanted, Prefer prefer, JoinRule rule, const TileRules& rules, Rng& rng,
                     const std::function<std::vector<LevelTile>(Rng&)>& build, long long maxGuesses = 1 << 30);

// Solver effort as one number for ordering: guesses weigh far more than deduction rounds.
long long effortScore(const SolverResult& result);

// Records size, effort and solution count in the level's stats.
void fillStats(Level& level, const SolverResult& result);

// A Loops candidate in its solved pose: a random net of the difficulty's join density, loose ends mostly joined.
std::vector<LevelTile> loopsCandidate(Size2 size, int difficulty, int family, const TileRules& rules, Rng& rng);
Level makeLoops(const MapRequest& request, const TileRules& rules);
Level makePipeLoops(const MapRequest& request, const TileRules& rules);
Level makeColorLoops(const MapRequest& request, const TileRules& rules);
Level makeColorConnect(const MapRequest& request, const TileRules& rules);
Level makeSplit(const MapRequest& request, const TileRules& rules);
// The tray and holes of a Pipe Connect level as a solver puzzle (`isHole` parallel to `tiles`).
SolverPuzzle trayPuzzle(const std::vector<LevelTile>& tiles, const std::vector<bool>& isHole, JoinRule rule,
                        const TileRules& rules);

Level makePipeConnect(const MapRequest& request, const TileRules& rules);
Level makeSlide(const MapRequest& request, const TileRules& rules);

// Dispatches on the game type; an empty level for types this generator does not make.
Level makeMap(const MapRequest& request, const TileRules& rules);

}  // namespace levelgen
