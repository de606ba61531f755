#pragma once
// The side file of solutions that the level data cannot carry. Only tests and the autoplay read it.
//
// Format: one record a line; '#' starts a comment line. Cells are column,row on the board as loaded
// (shifted to start at 0, row 0 at the top).
//   slide <world> <map> <c>,<r>><c>,<r> ...   the slides that solve a slide level, in order
//   drag <world> <map> <c>,<r> ...            the order in which a drag level's tray pieces are placed;
//                                             each piece goes to the cell its tile names in the level data
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/LevelData.h"

namespace levelgen {

struct SolutionRecord {
  std::string world;
  std::string map;
  SideSolution solution;
};

std::string writeSolutions(const std::vector<SolutionRecord>& records);

// Parses the side file; on a malformed line answers nothing and names the line in `error`.
std::optional<std::vector<SolutionRecord>> parseSolutions(const std::string& text, std::string& error);

// The record of one map, or none.
const SolutionRecord* findSolution(const std::vector<SolutionRecord>& records, const std::string& world,
                                   const std::string& map);

}  // namespace levelgen
