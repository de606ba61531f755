#include "tools/levelgen/Worlds.h"

#include <cstdio>

#include "game/grid/GridWorlds.h"
#include "tools/levelgen/GameTables.h"

namespace levelgen {
namespace {

// Worlds the menus reach get a full hundred; the others a smaller set of their own type.
int mapsFor(int world, GameType gameType) {
  switch (gameType) {
    case GameType::Loops: return GridWorlds::isLoopsModeWorld(world) ? 100 : 24;
    case GameType::ColorLoops:
    case GameType::PipeConnect:
    case GameType::Slide:
    case GameType::CrossPath:
    case GameType::Blocks:
    case GameType::ColorConnect:
    case GameType::NumberMaze:
    case GameType::OneLine: return 100;
    case GameType::Split:
    case GameType::ColorTiles:
    case GameType::PipeLoops: return 24;
    default: return 0;  // the one-stroke figures come from their own generator
  }
}

}  // namespace

std::vector<WorldPlan> worldPlans() {
  std::vector<WorldPlan> plans;
  for (int w = 0; w < worldCount(); ++w) {
    WorldPlan p;
    p.index = w;
    char name[16];
    std::snprintf(name, sizeof name, "w%02d", w);
    p.name = name;
    p.gameType = gameTypeOfWorld(w);
    p.difficulty = difficultyOfWorld(w);
    p.mapCount = mapsFor(w, p.gameType);
    plans.push_back(p);
  }
  return plans;
}

std::string mapName(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "m%03d", index);
  return name;
}

}  // namespace levelgen
