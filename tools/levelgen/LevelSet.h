#pragma once
// The shipped level set: worlds in registry order, each with its maps, rendered into the three files the
// game and its tests read: the registry "mapsreg.mdata", the level data "mapsdat" and the side file of
// solutions "solutions.txt".
#include <string>
#include <vector>

#include "game/data/GameType.h"
#include "tools/levelgen/LevelData.h"

namespace levelgen {

struct MapEntry {
  std::string name;
  Level level;
};

struct WorldEntry {
  std::string name;
  GameType gameType = GameType::None;
  std::vector<MapEntry> maps;
};

struct LevelFiles {
  std::string registry;
  std::string data;
  std::string solutions;
};

inline constexpr const char* kRegistryFile = "mapsreg.mdata";
inline constexpr const char* kDataFile = "mapsdat";
inline constexpr const char* kSolutionsFile = "solutions.txt";

// Each slice is followed by a newline that no map's slice covers, so the data file reads one map a line.
LevelFiles renderLevelSet(const std::vector<WorldEntry>& worlds);

// Writes the three files into `folder` (created if missing). Answers false and fills `error` on failure.
bool writeLevelFiles(const std::string& folder, const LevelFiles& files, std::string& error);

}  // namespace levelgen
