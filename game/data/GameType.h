#pragma once
// The game types: the number a world's mode is stored and switched on as. The values are the stored numbers
// (level tools and saved state use them), so they never change; 3 and 12 are not used by any world.
enum class GameType : int {
  None = 0,  // no world (an index outside the registry)
  Loops = 1,
  Split = 2,
  ColorLoops = 4,
  ColorTiles = 5,  // turning tiles whose coloured ends must each reach their own colour
  PipeLoops = 6,
  PipeConnect = 7,
  Slide = 8,
  ColorConnect = 9,
  NumberMaze = 10,
  CrossPath = 11,
  Blocks = 13,
  OneLine = 14,
};

// The stored number of a game type, for files, host reports and captions.
constexpr int gameTypeNumber(GameType type) { return static_cast<int>(type); }
