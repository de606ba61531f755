#pragma once
// The modes the title menu offers and the carousel's page order. A mode number indexes every table here and the
// page colours (pageColors); mode 12 is the one-stroke mode, whose four level sets are the one-stroke worlds 0-3
// rather than grid worlds.
#include <array>
#include <string>
#include "game/data/WorldTables.h"

constexpr int kTitleModeCount = 13;
constexpr int kOneStrokeMode = 12;
constexpr int kTitlePageCount = 12;
// Pages 1..10 are real; 0 repeats 10 and 11 repeats 1, so that the carousel can wrap around.
constexpr int kFirstRealPage = 1;
constexpr int kLastRealPage = 10;

struct TitleMode {
  const char* title;
  const char* icon;           // sprite frame of the page icon
  const char* frameStem;      // "BoxTitle" + stem + "Bright1.png" and the like
  std::array<int, 4> worlds;  // by difficulty; for the one-stroke mode the one-stroke world indices
};

extern const std::array<TitleMode, kTitleModeCount> titleModes;
// Page index -> mode.
extern const std::array<int, kTitlePageCount> pageModes;

// The mode's row, or mode 0's for a number outside 0..12 (a stored value from an older release, say).
const TitleMode& titleModeFor(int mode);
// The mode whose level sets hold grid world `world`: `preferred` when it holds it (or is the one-stroke mode, whose
// level sets are not grid worlds), else the first mode that does, else `preferred`.
int titleModeOfWorld(int world, int preferred);
// A page frame: 1 the end cap or 2 the stretchable middle, bright or dark.
std::string pageFrameName(int mode, bool lightsOn, int part);
// The face of a difficulty button, bright or dark.
std::string difficultyFrameName(int difficulty, bool lightsOn);
