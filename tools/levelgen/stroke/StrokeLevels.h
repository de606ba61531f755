#pragma once
// The one-stroke level set: four worlds (Beginner to Master) of 100 figures each, written as the registry
// "strokeReg" and one level file per figure under "strokebin/", named "<world>_<map>".
#include <cstdint>
#include <string>
#include <vector>

#include "game/stroke/StrokeFigure.h"

namespace levelgen {

// What a figure asks of the player.
struct StrokeStats {
  int points = 0;    // distinct dots
  int segments = 0;  // lines, a dashed one counted once
  int dashed = 0;
  int arrows = 0;
  int crossings = 0;  // lines crossing between dots
  int deadEnds = 0;   // dots with a single line
  int traps = 0;      // dots from which no whole stroke exists (a wrong start)
  bool open = false;  // the stroke must start and end at different dots
  int score() const;
};

StrokeStats measureStrokeFigure(const StrokeFigure& figure);

struct StrokeLevel {
  std::string map;
  StrokeFigure figure;
  StrokeStats stats;
};

struct StrokeWorldSet {
  std::string name;
  std::vector<StrokeLevel> maps;
};

constexpr int kStrokeWorldCount = 4;
constexpr int kStrokeMapsPerWorld = 100;
constexpr uint64_t kStrokeSetSeed = 0x0575E0CE5EEDull;
// Maps of world 0 that the tutorial hand walks through, by name.
inline const char* const kStrokeTutorialMaps[] = {"1", "2", "11", "31"};

// All four worlds, each map from its own seed (the same on every machine); `mapsPerWorld` below 100 makes a
// smaller set (benchmarks).
std::vector<StrokeWorldSet> generateStrokeSet(int mapsPerWorld = kStrokeMapsPerWorld, uint64_t seed = kStrokeSetSeed);
// The figure of map `index` of world `world` before the world is ordered by difficulty.
StrokeFigure generateStrokeFigure(int world, int index, uint64_t seed = kStrokeSetSeed);

std::string strokeRegistryText(const std::vector<StrokeWorldSet>& set);
// Writes "strokeReg" and "strokebin/" into `folder`, replacing the figures there.
bool writeStrokeFiles(const std::string& folder, const std::vector<StrokeWorldSet>& set, std::string& error);

}  // namespace levelgen
