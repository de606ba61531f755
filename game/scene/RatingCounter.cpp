#include "game/scene/RatingCounter.h"

RatingCounterStep nextRatingCounter(int movesSinceShown, int timesShown) {
  // A damaged store may hold negative counters; they count as fresh ones.
  if (movesSinceShown < 0) movesSinceShown = 0;
  if (timesShown < 0) timesShown = 0;
  const int due = timesShown < 6 ? 5 * timesShown + 20 : 50;
  if (movesSinceShown + 1 < due) return {movesSinceShown + 1, timesShown, false};
  return {0, timesShown + 1, true};
}
