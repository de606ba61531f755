#pragma once
// How much of a level set is done: one world of a mode (a difficulty) or all four worlds of it.
struct LevelSetProgress {
  int done = 0;
  int total = 0;

  // Whole percent, rounded down; 0 for a set without levels (nothing to divide by), never above 100.
  int percent() const;
  // Every level done; a set without levels is never complete (it shows 0 %, not the star).
  bool complete() const { return total > 0 && done >= total; }
  // Share of the set done, 0..1, for bars; 0 for a set without levels.
  float fraction() const;
};

// World `difficulty` (0..3) of `mode`: a grid world, or a one-stroke world for the one-stroke mode. A world the
// registry does not have counts as empty.
LevelSetProgress worldProgress(int mode, int difficulty);
// All four worlds of a mode together.
LevelSetProgress modeProgress(int mode);
