#pragma once
// Generating the whole level set: every world of the plan, each map from its own seed, so the result is the
// same whatever the number of threads.
#include <cstdint>
#include <vector>

#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/Worlds.h"

namespace levelgen {

struct GenerateOptions {
  uint64_t seed = kSetSeed;
  int threads = 0;        // 0: one per hardware thread
  int onlyWorld = -1;     // generate just this world (the others keep their names, without maps)
  int mapsPerWorld = -1;  // cap on maps per world (benchmarks); -1 the plan's count
};

// All 53 worlds in registry order; worlds this generator does not fill are present and empty.
std::vector<WorldEntry> generateLevelSet(const GenerateOptions& options);

// One map of one world, exactly as generateLevelSet makes it before the world's maps are ordered.
Level generateMap(const WorldPlan& world, int index, int count, uint64_t setSeed);

}  // namespace levelgen
