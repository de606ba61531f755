#pragma once
// The game's constant colour tables, one set per theme (light = lights on, dark = lights off).
// The arrays are the raw tables; the functions below are the safe way to index them with values that come
// from data or settings (an index outside a table answers a neutral colour instead of reading past it).
#include <array>

#include "engine/base/Color.h"

// 36 slots; "scheme slot k" is slot k of the scheme GameDB::getCurrentColorSheme() answers.
using ColorScheme = std::array<tl::Color3B, 36>;
constexpr int kColorSchemeCount = 12;
// The scheme every game type except the two plain loop types shows, and the one the roll falls back to.
constexpr int kNeutralColorScheme = 11;

constexpr int kLineColorCount = 110;
using LineColorTable = std::array<tl::Color3B, kLineColorCount>;

constexpr int kBlocksThemeCount = 3;
constexpr int kBlocksColorCount = 7;
constexpr int kPageColorCount = 13;

extern const std::array<ColorScheme, kColorSchemeCount> lightSchemes;
extern const std::array<ColorScheme, kColorSchemeCount> darkSchemes;

extern const LineColorTable lightLineColors;
extern const LineColorTable darkLineColors;

// [lightsOn 0 or 1][blocks theme 0..2][colour 0..6]
extern const tl::Color3B blocksColors[2][kBlocksThemeCount][kBlocksColorCount];

// [0 lights on, 1 lights off][mode 0..12]
extern const tl::Color3B pageColors[2][kPageColorCount];

// Scheme `index` of a theme; an index outside 0..11 gives the neutral scheme.
const ColorScheme& colorSchemeFor(bool lightsOn, int index);
// Entry k of a theme's line colours; black outside 0..109.
tl::Color3B lineColorFor(bool lightsOn, int k);
// Colour i of a blocks theme; theme and colour outside their ranges fall back to 0.
tl::Color3B blocksColorFor(bool lightsOn, int theme, int i);
// The title-menu page colour of a mode; mode outside 0..12 gives white.
tl::Color3B pageColorFor(bool lightsOn, int mode);
