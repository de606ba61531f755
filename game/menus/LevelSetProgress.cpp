/*
 * Counts finished and total levels per world or per mode, and turns the counts into a percentage
 * or a share.
 */
#include "game/menus/LevelSetProgress.h"

#include <algorithm>

#include "game/data/GameDB.h"
#include "game/menus/OneStrokeLevels.h"
#include "game/menus/TitleModes.h"

int LevelSetProgress::percent() const {
  if (total <= 0) return 0;
  // Multiplying before the integer division keeps the fraction: 7 of 9 gives 700 / 9 = 77, not 0.
  return std::clamp(done * 100 / total, 0, 100);
}

float LevelSetProgress::fraction() const {
  if (total <= 0) return 0.0f;
  return std::clamp(static_cast<float>(done) / static_cast<float>(total), 0.0f, 1.0f);
}

LevelSetProgress worldProgress(int mode, int difficulty) {
  // Checked first because difficulty indexes the mode's worlds below.
  if (difficulty < 0 || difficulty > 3) return {};
  const int world = titleModeFor(mode).worlds[difficulty];
  if (mode == kOneStrokeMode) return {OneStrokeLevels::getMapDoneCount(world), OneStrokeLevels::getMapCount(world)};
  const GameDB* db = GameDB::getInstance();
  if (world < 0 || world >= static_cast<int>(db->worlds.size())) return {};
  const GameWorld& w = *db->worlds[world];
  return {w.getMapDoneCount(), w.getMapCount()};
}

// Sums levels, not percentages, so larger worlds weigh more.
LevelSetProgress modeProgress(int mode) {
  LevelSetProgress sum;
  for (int d = 0; d < 4; ++d) {
    const LevelSetProgress part = worldProgress(mode, d);
    sum.done += part.done;
    sum.total += part.total;
  }
  return sum;
}
