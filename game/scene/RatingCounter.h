#pragma once
// When the rating box comes: on the 20th move to a next level, then after 25, 30, 35, 40 and 45 more, then
// every 50.
struct RatingCounterStep {
  int movesSinceShown;  // the new "com.qz.ducts.rate.i"
  int timesShown;       // the new "com.qz.ducts.rate.x"
  bool showBox;
};

// One more move to a next level, from the stored counters.
RatingCounterStep nextRatingCounter(int movesSinceShown, int timesShown);
