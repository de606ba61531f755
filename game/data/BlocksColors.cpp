// The blocks mode's colours: [lightsOn 0 or 1][theme 0..2][colour 0..6]. Colour 4 is the same grey in every theme.
#include "game/data/ColorTables.h"

// clang-format off
constinit const tl::Color3B blocksColors[2][kBlocksThemeCount][kBlocksColorCount] = {
    {
        {{81, 72, 73}, {70, 60, 61}, {54, 46, 49}, {46, 41, 43}, {114, 108, 110}, {70, 59, 61}, {79, 67, 68}},  // lights off, theme 0
        {{68, 68, 83}, {57, 57, 70}, {43, 43, 53}, {37, 37, 47}, {114, 108, 110}, {51, 51, 64}, {59, 59, 74}},  // lights off, theme 1
        {{57, 78, 67}, {46, 64, 56}, {34, 48, 44}, {30, 41, 39}, {114, 108, 110}, {40, 56, 51}, {49, 66, 58}},  // lights off, theme 2
    },
    {
        {{199, 181, 150}, {212, 198, 168}, {233, 226, 203}, {223, 210, 183}, {114, 108, 110}, {198, 181, 150}, {184, 166, 133}},  // lights on, theme 0
        {{177, 192, 196}, {199, 209, 211}, {223, 231, 233}, {202, 214, 217}, {114, 108, 110}, {174, 188, 191}, {159, 175, 179}},  // lights on, theme 1
        {{167, 189, 163}, {183, 203, 179}, {205, 219, 202}, {190, 208, 187}, {114, 108, 110}, {164, 188, 160}, {153, 177, 149}},  // lights on, theme 2
    },
};
// clang-format on

tl::Color3B blocksColorFor(bool lightsOn, int theme, int i) {
  if (theme < 0 || theme >= kBlocksThemeCount) theme = 0;
  if (i < 0 || i >= kBlocksColorCount) i = 0;
  return blocksColors[lightsOn ? 1 : 0][theme][i];
}
