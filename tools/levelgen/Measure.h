#pragma once
// Measuring a map with the solvers: whether its solution is unique, how much search it takes, how many tray
// pieces or slides it asks for, and how often the game's random scramble would leave it solved.
#include <string>
#include <vector>

#include "game/data/GameType.h"
#include "tools/levelgen/LevelData.h"

namespace levelgen {

struct Measurement {
  LevelStats stats;
  int pieces = 0;          // tray pieces (drag) or fewest slides (slide)
  double startChance = 0;  // chance that a random scramble starts solved (scrambled modes only)
  std::string problem;     // set when the solvers find the map unsolvable
};

// `tiles` as the game prepared them for a play: cells shifted to 0, directions as the board starts,
// tray pieces and fixed slide tiles marked with flagH. `slides` is a slide level's stored solution.
Measurement measureMap(int world, GameType gameType, const std::vector<LevelTile>& tiles, bool randomStart,
                       const std::vector<SlideMove>& slides = {});

// Whether the stored slides still solve the board once a hint has cleared the loose blockers (tiles that are
// neither fixed, nor end pieces, nor marked as pieces of the path): the same slides without the blockers' own.
bool slidesSolveWithoutBlockers(int world, const std::vector<LevelTile>& tiles, const std::vector<SlideMove>& slides);

}  // namespace levelgen
