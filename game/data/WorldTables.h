#pragma once
// What the game knows about each world index and each game type, independent of the registry file.
// Worlds come in groups of four difficulties (0 Beginner .. 3 Master) of one mode.
#include <array>

constexpr int kWorldCount = 53;
constexpr int kDifficultyCount = 4;

// World index -> game type, the number every board and scene switches on.
extern const std::array<int, kWorldCount> worldGameTypes;
// World index -> mode name ("-" for the worlds no menu page leads to).
extern const std::array<const char*, kWorldCount> modeNames;

// "Beginner", "Medium", "Expert", "Master"; anything outside 1..3 reads "Beginner".
const char* difficultyName(int difficulty);

// The game type of a world; 0 (no known type) outside 0..52.
int gameTypeOfWorld(int world);

struct GameTypeTraits {
  int gameType;
  int tileSize;  // design pixels, square
  bool tileShadows;
  std::array<int, kDifficultyCount> mapExp;  // by difficulty
};

// The row of a game type; a type without a row (3, 12, unknown) gets the plain loop row's values.
const GameTypeTraits& traitsOfGameType(int gameType);
// Experience for solving a map; a difficulty outside 0..3 counts as Beginner.
int mapExpFor(int gameType, int difficulty);

// The world whose completion is reported for a game type and difficulty, and under which host achievement.
struct AchievementTarget {
  int world;
  int achievementId;  // -1 at Master
};
// False when the game type reports no achievement (or the difficulty is outside 0..3).
bool achievementTargetFor(int gameType, int difficulty, AchievementTarget& target);
