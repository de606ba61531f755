#pragma once
// Proof of a level of the line-drawing modes (Color Connect, Number Maze, One Line) through the game's own code:
// the data rules that make its stored line one the board and its hints agree with, then the stored line drawn
// stroke by stroke through the path-drawing board's touch handling until the game's solved check passes.
#include <string>
#include <vector>

#include "game/data/GameType.h"
#include "tools/levelgen/LevelData.h"

class GameMap;

namespace levelgen {

bool isLineMode(GameType gameType);

// The data rules, on the map as the game prepared it for a play; empty when they hold, else what breaks.
std::string lineRuleError(const GameMap& map, GameType gameType);

// Builds the board for a play of `map`, checks that it does not start solved, draws the stored lines and checks
// that the solved check passes with the last move and not before. Empty when it does, else what went wrong.
std::string proveLineLevel(GameMap& map, GameType gameType);

// Whether the stored line is the only solution (the solvers count to two), from the tiles as the game prepared
// them; `solutions` and `effort` are filled.
void countLineSolutions(GameType gameType, const std::vector<LevelTile>& tiles, LevelStats& stats);

}  // namespace levelgen
