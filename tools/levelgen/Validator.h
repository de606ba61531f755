#pragma once
// The level validator: loads a registry and its level data through the game's own database and map code and
// proves every map solvable under the game's rules: it applies the map's solution (turns every tile to its
// solved direction, fills a tray into its holes, plays a slide level's moves) and runs the game's solved check.
// It also checks that no board starts solved, that names are unique and stable and that slices are
// well-formed, and it measures every map with the solvers.
#include <string>
#include <vector>

#include "game/data/GameType.h"
#include "tools/levelgen/LevelData.h"

namespace levelgen {

struct MapIssue {
  std::string world;
  std::string map;  // empty for a problem of the whole world or file
  std::string message;
};

struct MapMeasure {
  std::string name;
  LevelStats stats;
  int pieces = 0;          // tray pieces (drag) or slides (slide)
  double startChance = 0;  // chance that the game's random scramble starts solved (turning modes)
};

struct WorldSummary {
  std::string name;
  GameType gameType = GameType::None;
  std::vector<MapMeasure> maps;
};

// One tile as a picture of a board shows it: where it stands, its turn and the colour tag of each segment
// after the game's path checks; `hole` marks a drag level's empty cell whose piece waits in the tray.
struct PictureTile {
  LevelTile tile;
  int tags[2] = {16, 16};
  bool hole = false;
};

// The first map of a world as the game starts it and as its solution leaves it.
struct MapPicture {
  std::string world;
  std::string map;
  GameType gameType = GameType::None;
  int cols = 0;
  int rows = 0;
  std::vector<PictureTile> start;
  std::vector<PictureTile> solved;
};

struct ValidationReport {
  std::vector<WorldSummary> worlds;
  std::vector<MapIssue> issues;
  std::vector<MapPicture> pictures;
  bool ok() const { return issues.empty(); }
};

struct ValidateOptions {
  int threads = 0;  // for the solver measurements; the game's model runs on one thread
  bool measure = true;
  bool pictureFirstMaps = false;  // keep pictures of every world's first map (the contact sheet)
};

// Validates the level folder (registry, level data, side file of solutions).
ValidationReport validateLevelFolder(const std::string& folder, const ValidateOptions& options = {});

// The per-world table the command prints: map count, board sizes, unique share, solver effort, tray pieces or
// slides; empty worlds are listed as empty.
std::string formatReport(const ValidationReport& report);
// One line per problem: "<world> <map>: <what is wrong>".
std::string formatIssues(const ValidationReport& report);

}  // namespace levelgen
