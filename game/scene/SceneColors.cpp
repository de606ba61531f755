/*
 * Looks up the scene's colours by game type, world and theme. The button bar takes a row of the
 * table, then fills in glyph colours that depend on the theme and, with lights off, on the world.
 * The dialog functions are fixed palettes that differ only in their button colours with lights
 * off.
 */
#include "game/scene/SceneColors.h"
#include "game/grid/GridWorlds.h"

#include <array>

namespace {

// Rows are filled by position and nearly all fields share one type, so a swapped pair still
// compiles; keep the order icon, hint, badge, first for lights on, then for lights off. Where
// offGlyphIsGrey is true, offGlyph is left empty and never read.
struct TypeColors {
  GameType gameType;
  tl::Color3B onIcon, onHint, onBadge;
  tl::Color3B offIcon, offHint, offBadge;
  bool offGlyphIsGrey;  // the grey glyph of the plain modes; otherwise offGlyph
  tl::Color3B offGlyph;
};

const tl::Color3B kPaleGlyph(219, 226, 217);

// clang-format off
const std::array<TypeColors, 9> kTypeColors = {{
    {GameType::Loops, {118, 106, 105}, {57, 189, 175}, {255, 193, 96}, {244, 239, 225}, {255, 167, 52}, {224, 149, 52}, true, {}},
    {GameType::ColorLoops,
     {122, 95, 105},
     {204, 137, 66},
     {255, 197, 97},
     {64, 132, 138},
     {158, 93, 122},
     {148, 92, 117},
     false,
     kPaleGlyph},
    {GameType::PipeConnect, {122, 95, 105}, {204, 137, 66}, {255, 205, 125}, {217, 208, 195}, {81, 163, 233}, {54, 121, 178}, true, {}},
    {GameType::Slide,
     {231, 146, 89},
     {75, 192, 191},
     {255, 203, 113},
     {200, 125, 51},
     {17, 157, 152},
     {55, 127, 135},
     false,
     kPaleGlyph},
    {GameType::ColorConnect,
     {76, 194, 212},
     {178, 144, 192},
     {255, 206, 120},
     {114, 93, 103},
     {63, 131, 166},
     {172, 78, 103},
     false,
     kPaleGlyph},
    {GameType::NumberMaze,
     {151, 177, 105},
     {222, 129, 166},
     {255, 205, 125},
     {88, 101, 118},
     {217, 138, 36},
     {23, 145, 159},
     false,
     kPaleGlyph},
    {GameType::Blocks, {155, 134, 108}, {252, 169, 39}, {255, 179, 60}, {227, 222, 210}, {18, 164, 159}, {229, 117, 43}, true, {}},
    {GameType::OneLine,
     {244, 171, 84},
     {161, 141, 202},
     {255, 193, 99},
     {27, 140, 172},
     {185, 72, 128},
     {58, 135, 140},
     false,
     kPaleGlyph},
    {GameType::CrossPath,
     {84, 194, 198},
     {235, 165, 90},
     {255, 206, 120},
     {128, 97, 103},
     {60, 137, 146},
     {24, 147, 143},
     false,
     kPaleGlyph},
}};
// clang-format on

const TypeColors& rowFor(GameType gameType) {
  for (const TypeColors& row : kTypeColors) {
    if (row.gameType == gameType) return row;
  }
  // The fallback is the first row, so the Loops row has to stay at the top of the table.
  return kTypeColors[0];
}

}  // namespace

ButtonBarColors buttonBarColors(GameType gameType, int world, bool lightsOn) {
  const TypeColors& row = rowFor(gameType);
  if (lightsOn) {
    const tl::Color3B glyph(246, 243, 231);
    return {row.onIcon, row.onHint, row.onBadge, glyph, glyph, {103, 70, 18}};
  }
  // Applies just to rows marked grey, while the hint glyph below depends on the world for every
  // game type.
  const tl::Color3B grey = GridWorlds::isModeWorld(world) ? tl::Color3B(95, 98, 103) : tl::Color3B(84, 83, 81);
  const tl::Color3B hintGlyph =
      GridWorlds::isModeWorld(world) ? tl::Color3B(233, 221, 215) : tl::Color3B(255, 242, 225);
  return {row.offIcon, row.offHint, row.offBadge, row.offGlyphIsGrey ? grey : row.offGlyph, hintGlyph, {249, 226, 215}};
}

DialogColors dialogBuildColors(bool lightsOn) {
  if (lightsOn) return {{239, 239, 239}, {244, 244, 244}, {197, 197, 197}, {19, 165, 191}, {97, 100, 116}};
  return {{77, 71, 75}, {236, 232, 221}, {236, 232, 221}, {125, 101, 117}, {235, 146, 51}};
}

DialogColors dialogRecolorColors(bool lightsOn) {
  if (lightsOn) return dialogBuildColors(true);
  // The last two colours trade places compared with dialogBuildColors(false); the first three must
  // be kept equal by hand.
  return {{77, 71, 75}, {236, 232, 221}, {236, 232, 221}, {235, 146, 51}, {125, 101, 117}};
}
