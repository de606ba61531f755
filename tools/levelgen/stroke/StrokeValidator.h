#pragma once
// The one-stroke validator: reads "strokeReg" and every "strokebin/" file of a level folder through the game's
// own registry and map code, refuses figures the game would change or could never finish, and proves each one by
// drawing its stored stroke through the board's touch handling until the board reports the win.
#include <string>
#include <vector>

#include "tools/levelgen/stroke/StrokeLevels.h"

namespace levelgen {

struct StrokeIssue {
  std::string world;
  std::string map;
  std::string message;
};

struct StrokeReport {
  std::vector<StrokeWorldSet> worlds;  // what was read, with measures
  std::vector<StrokeIssue> issues;
  bool ok() const { return issues.empty(); }
};

// The problems of one figure as its level text stands (empty when it is sound).
std::vector<std::string> strokeFigureProblems(const std::string& levelText);

StrokeReport validateStrokeFolder(const std::string& folder, bool measure = true);

// Draws `figure`'s stored stroke on a board built from `levelText` with press, moves and release, as a finger
// would; answers whether the board reported the win exactly at the last point (and not before).
bool drawStoredStroke(const std::string& levelText, std::string* why = nullptr);

std::string formatStrokeReport(const StrokeReport& report);
std::string formatStrokeIssues(const StrokeReport& report);

}  // namespace levelgen
