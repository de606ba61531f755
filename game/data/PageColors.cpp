// The title menu's colour per mode page (0..12; 12 is the one-stroke mode), row 0 lights on, row 1 lights off.
// The level grid colours done levels with the same entry.
#include "game/data/ColorTables.h"

constinit const tl::Color3B pageColors[2][kPageColorCount] = {
    {
        // lights on
        {179, 120, 192},  // mode 0
        {255, 255, 255},  // mode 1
        {43, 186, 191},   // mode 2
        {237, 172, 59},   // mode 3
        {38, 179, 214},   // mode 4
        {171, 193, 68},   // mode 5
        {228, 89, 135},   // mode 6
        {125, 135, 206},  // mode 7
        {255, 255, 255},  // mode 8
        {255, 255, 255},  // mode 9
        {200, 114, 76},   // mode 10
        {178, 182, 68},   // mode 11
        {11, 194, 153},   // mode 12
    },
    {
        // lights off
        {167, 102, 181},  // mode 0
        {255, 255, 255},  // mode 1
        {19, 161, 166},   // mode 2
        {235, 164, 41},   // mode 3
        {23, 159, 193},   // mode 4
        {154, 175, 54},   // mode 5
        {209, 75, 119},   // mode 6
        {105, 116, 196},  // mode 7
        {255, 255, 255},  // mode 8
        {255, 255, 255},  // mode 9
        {195, 103, 63},   // mode 10
        {161, 165, 49},   // mode 11
        {6, 161, 130},    // mode 12
    },
};

tl::Color3B pageColorFor(bool lightsOn, int mode) {
  if (mode < 0 || mode >= kPageColorCount) return tl::Color3B::WHITE;
  return pageColors[lightsOn ? 0 : 1][mode];
}
