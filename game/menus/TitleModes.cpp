/*
 * Holds the mode and page tables and the lookups that turn a mode number into its row, a world
 * into its mode, or a mode and light setting into a sprite frame name.
 */
#include "game/menus/TitleModes.h"

#include <algorithm>

const std::array<TitleMode, kTitleModeCount> titleModes = {{
    {"Pipe Connect", "iPipeConnect.png", "PipeConnect", {21, 22, 23, 24}},
    {"Pipe Loop", "iPipeConnect.png", "PipeConnect", {17, 18, 19, 20}},
    {"Color Connect", "iColorFlow.png", "ColorFlow", {41, 42, 43, 44}},
    {"Color Loops", "iColorLoops.png", "ColorLoops", {9, 10, 11, 12}},
    {"Cross Path", "iCrossPath.png", "CrossPath", {33, 34, 35, 36}},
    {"Loops", "iLoops.png", "Loops", {1, 2, 3, 4}},
    {"Number Maze", "iNumberMaze.png", "NumberMaze", {29, 30, 31, 32}},
    {"Slide", "iSlide.png", "Slide", {25, 26, 27, 28}},
    {"Split", "iLoops.png", "Loops", {13, 14, 15, 16}},
    {"Color Connect", "iColorLoops.png", "ColorLoops", {5, 6, 7, 8}},
    {"One Line", "iSingleline.png", "Singleline", {37, 38, 39, 40}},
    {"Blocks", "iBlocks.png", "Blocks", {45, 46, 47, 48}},
    {"One Stroke", "iOneStroke.png", "OneStroke", {0, 1, 2, 3}},
}};

// Entries 0 and 10 are both mode 6 and entries 1 and 11 both mode 12, as the wrap-around needs, so
// change them in pairs. Modes 1, 8 and 9 have no page.
const std::array<int, kTitlePageCount> pageModes = {6, 12, 4, 5, 2, 11, 10, 3, 7, 0, 6, 12};

const TitleMode& titleModeFor(int mode) {
  return mode >= 0 && mode < kTitleModeCount ? titleModes[mode] : titleModes[0];
}

// World 14 with preferred 3: row 3 lacks 14, so the search runs on to mode 8.
int titleModeOfWorld(int world, int preferred) {
  const auto holds = [world](int mode) {
    const std::array<int, 4>& worlds = titleModes[static_cast<size_t>(mode)].worlds;
    return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
  };
  // The range test has to come before holds, which indexes the table unchecked.
  if (preferred == kOneStrokeMode || (preferred >= 0 && preferred < kTitleModeCount && holds(preferred)))
    return preferred;
  for (int mode = 0; mode < kTitleModeCount; ++mode) {
    // The one-stroke row is skipped because its numbers are not grid worlds: 0 stands only there
    // and would otherwise match.
    if (mode != kOneStrokeMode && holds(mode)) return mode;
  }
  return preferred;
}

std::string pageFrameName(int mode, bool lightsOn, int part) {
  return std::string("BoxTitle") + titleModeFor(mode).frameStem + (lightsOn ? "Bright" : "Dark") +
         (part == 1 ? "1.png" : "2.png");
}

std::string difficultyFrameName(int difficulty, bool lightsOn) {
  return std::string("diffSelect") + difficultyName(difficulty) + (lightsOn ? "Bright.png" : "Dark.png");
}
