/*
 * Turns a drag into a whole-cell step on release and a clamped offset while the finger moves;
 * input that is not finite gives zero in both.
 */
#include "game/grid/SlideRules.h"

#include <algorithm>
#include <cmath>

int slideReleaseStep(float cells, bool lowFree, bool highFree, bool roundAwayFromZero) {
  if (!std::isfinite(cells)) return 0;
  float c = cells;
  if (c > -1.0f && c < -0.2f) c = -1.0f;
  if (c > 0.2f && c < 1.0f) c = 1.0f;
  c = std::clamp(c, lowFree ? -1.0f : 0.0f, highFree ? 1.0f : 0.0f);
  // With both neighbours free, -0.15 becomes 0 through ceil but -1 through floor.
  const float step = (roundAwayFromZero && c < 0.0f) ? std::floor(c) : std::ceil(c);
  return static_cast<int>(step);
}

float slideFollowOffset(float offset, float cellSize, bool lowFree, bool highFree) {
  if (!std::isfinite(offset)) return 0.0f;
  const float lo = lowFree ? std::trunc(-cellSize) : 0.0f;
  const float hi = highFree ? std::trunc(cellSize) : 0.0f;
  return std::clamp(offset, lo, hi);
}
