// The per-world and per-game-type tables. Worlds 0 and 49..52 are loop worlds that no menu page leads to.
#include "game/data/WorldTables.h"

const std::array<int, kWorldCount> worldGameTypes = {
    1,                // 0
    1,  1,  1,  1,    // 1..4     Loops
    5,  5,  5,  5,    // 5..8
    4,  4,  4,  4,    // 9..12    Color Loops
    2,  2,  2,  2,    // 13..16   Split
    6,  6,  6,  6,    // 17..20   Pipe Loops
    7,  7,  7,  7,    // 21..24   Pipe Connect
    8,  8,  8,  8,    // 25..28   Slide
    10, 10, 10, 10,   // 29..32   Number Maze
    11, 11, 11, 11,   // 33..36   Cross Path
    14, 14, 14, 14,   // 37..40   One Line
    9,  9,  9,  9,    // 41..44   Color Connect
    13, 13, 13, 13,   // 45..48   Blocks
    1,  1,  1,  1,    // 49..52
};

const std::array<const char*, kWorldCount> modeNames = {
    "-",
    "Loops", "Loops", "Loops", "Loops",
    "Color Connect", "Color Connect", "Color Connect", "Color Connect",
    "Color Loops", "Color Loops", "Color Loops", "Color Loops",
    "Split", "Split", "Split", "Split",
    "Pipe Loops", "Pipe Loops", "Pipe Loops", "Pipe Loops",
    "Pipe Connect", "Pipe Connect", "Pipe Connect", "Pipe Connect",
    "Slide", "Slide", "Slide", "Slide",
    "Number Maze", "Number Maze", "Number Maze", "Number Maze",
    "Cross Path", "Cross Path", "Cross Path", "Cross Path",
    "One Line", "One Line", "One Line", "One Line",
    "Color Connect", "Color Connect", "Color Connect", "Color Connect",
    "Blocks", "Blocks", "Blocks", "Blocks",
    "-", "-", "-", "-",
};

int gameTypeOfWorld(int world) {
  if (world < 0 || world >= kWorldCount) return 0;
  return worldGameTypes[world];
}

namespace {

// The first row is also the fallback for game types without a row of their own.
constexpr std::array<GameTypeTraits, 12> kGameTypeTraits = {{
    {1, 192, true, {4, 8, 15, 25}},
    {2, 192, false, {5, 10, 20, 30}},
    {4, 192, true, {5, 10, 20, 30}},
    {5, 192, false, {5, 10, 20, 30}},
    {6, 192, true, {6, 12, 25, 35}},
    {7, 192, true, {6, 12, 25, 35}},
    {8, 192, false, {4, 8, 15, 25}},
    {9, 160, true, {4, 8, 15, 25}},
    {10, 192, false, {4, 8, 15, 25}},
    {11, 160, false, {6, 12, 25, 35}},
    {13, 180, false, {4, 8, 15, 25}},
    {14, 160, true, {5, 10, 20, 30}},
}};

struct AchievementRow {
  int gameType;
  std::array<int, kDifficultyCount> worlds;
  std::array<int, kDifficultyCount> ids;  // Master never has an achievement
};

// Blocks reports its own worlds under the next free ids (33..35) rather than sharing One Line's.
constexpr std::array<AchievementRow, 9> kAchievements = {{
    {1, {1, 2, 3, 4}, {0, 1, 2, -1}},
    {4, {9, 10, 11, 12}, {3, 4, 5, -1}},
    {7, {21, 22, 23, 24}, {15, 16, 17, -1}},
    {8, {25, 26, 27, 28}, {18, 19, 20, -1}},
    {9, {41, 42, 43, 44}, {21, 22, 23, -1}},
    {10, {29, 30, 31, 32}, {24, 25, 26, -1}},
    {11, {33, 34, 35, 36}, {27, 28, 29, -1}},
    {14, {37, 38, 39, 40}, {30, 31, 32, -1}},
    {13, {45, 46, 47, 48}, {33, 34, 35, -1}},
}};

}  // namespace

const GameTypeTraits& traitsOfGameType(int gameType) {
  for (const GameTypeTraits& row : kGameTypeTraits) {
    if (row.gameType == gameType) return row;
  }
  return kGameTypeTraits[0];
}

int mapExpFor(int gameType, int difficulty) {
  if (difficulty < 0 || difficulty >= kDifficultyCount) difficulty = 0;
  return traitsOfGameType(gameType).mapExp[difficulty];
}

bool achievementTargetFor(int gameType, int difficulty, AchievementTarget& target) {
  if (difficulty < 0 || difficulty >= kDifficultyCount) return false;
  for (const AchievementRow& row : kAchievements) {
    if (row.gameType == gameType) {
      target = {row.worlds[difficulty], row.ids[difficulty]};
      return true;
    }
  }
  return false;
}

const char* difficultyName(int difficulty) {
  switch (difficulty) {
    case 1:
      return "Medium";
    case 2:
      return "Expert";
    case 3:
      return "Master";
    default:
      return "Beginner";
  }
}
