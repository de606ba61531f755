#pragma once
// The 53 worlds in registry order: names (stable forever, saved progress is keyed by them), game types,
// difficulties and how many maps this generator makes for each.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/GameType.h"

namespace levelgen {

struct WorldPlan {
  int index = 0;
  std::string name;  // "w00" .. "w52"
  GameType gameType = GameType::None;
  int difficulty = 0;  // 0 Beginner .. 3 Master, as the game plays it
  int mapCount = 0;    // 0: the world stays empty (another generator fills it)
};

std::vector<WorldPlan> worldPlans();

// Map names: "m000", "m001", ...
std::string mapName(int index);

// The seed of the whole set; each world and map derives its own from it.
inline constexpr uint64_t kSetSeed = 0x7475626531696E6Bull;

}  // namespace levelgen
