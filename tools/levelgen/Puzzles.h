#pragma once
// Bridges between levels as tile lists and the solver: building the solver's puzzle for a turning or a
// tray level, reading the intended solution back, and small board helpers the modes share.
#include <vector>

#include "tools/levelgen/LevelData.h"
#include "tools/levelgen/Rng.h"
#include "tools/levelgen/Solver.h"
#include "tools/levelgen/TileRules.h"

namespace levelgen {

struct BoardSize {
  int cols = 0;
  int rows = 0;
};

// The board the tiles span (from column and row 0, as the game shifts it).
BoardSize boardSize(const std::vector<LevelTile>& tiles);

// Every tile may take any of its turns; cells without a tile stay empty.
SolverPuzzle turningPuzzle(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules);

// The puzzle with every tile fixed in its solution turn (or its start turn): solving it checks the pose.
SolverPuzzle posePuzzle(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, bool solutionPose);

// Whether the tiles meet the rule in their solution turns / start turns.
bool solvedInPose(const std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, bool solutionPose);

// Whether a solver solution is the tiles' own solution (same arrangement in every cell).
bool isIntended(const SolverPuzzle& puzzle, const std::vector<int>& choice, const std::vector<LevelTile>& tiles,
                const TileRules& rules);

// A cell where the solver's choice differs from the tiles' solution, or -1.
int firstDifference(const SolverPuzzle& puzzle, const std::vector<int>& choice, const std::vector<LevelTile>& tiles,
                    const TileRules& rules);

// Turns every tile to a random direction (at least `wrongPercent` of the turnable tiles away from their
// solution), retrying until the start does not meet the rule.
void scrambleStart(std::vector<LevelTile>& tiles, JoinRule rule, const TileRules& rules, int wrongPercent, Rng& rng);

// Folds a direction the way the game does for pieces that look the same after a half or any turn.
int foldDir(const TileRules& rules, int tileID, int dir);

}  // namespace levelgen
