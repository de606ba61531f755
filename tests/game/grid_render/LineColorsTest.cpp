// The colour rules of tile sprites: which table entry each tag takes in each kind of world, the darkening and
// brightening factors (never past 255) and the fixed tables of the colour-connect and one-line modes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/ColorTables.h"
#include "game/grid/LineColors.h"
#include "game/grid/TileSpriteTag.h"

namespace {

using tl::Color3B;

// Returns a reference because baseInput stores the address of the scheme; a copy would leave that
// pointer dangling.
const ColorScheme& lightScheme(int k) { return colorSchemeFor(true, k); }

Color3B line(bool lights, int k) { return lineColorFor(lights, k); }

// A case lists only what differs from baseInput: setup edits a fresh input, and the colour chosen
// for tag must then equal expected exactly.
struct ColorCase {
  std::string what;
  int tag;
  std::function<void(LineColorInput&)> setup;
  Color3B expected;
};

// A pipe world on the light theme, with neutral tag 16 on segment 0. Changing a default here
// shifts the result of each case that does not set that field itself.
LineColorInput baseInput() {
  LineColorInput in;
  in.world = 1;
  in.lightsOn = true;
  in.scheme = &lightScheme(3);
  in.launchSeed = 7;
  // The two remainders differ, so a rule that used the wrong modulus would arrive at another
  // index.
  in.mapID = 4;  // (7 * 4) mod 5 = 3, mod 6 = 4
  // Tile IDs are family x 20 + piece, so 61 is piece 1 of family 3.
  in.tileID = 3 * 20 + 1;
  // The segments carry different tags, so a rule that reads the wrong segment gives a different
  // colour.
  in.colorTags = {16, 2};
  in.tagColorIDs = {16, 2};
  return in;
}

std::vector<ColorCase> colorCases() {
  const ColorScheme& s3 = lightScheme(3);
  const ColorScheme& s11 = lightScheme(11);
  // Expected colours written as lookups check which entry is chosen. Those written as numbers also
  // pin the table's content and the factor, so they must be worked out again when either changes.
  return {
      // Pipe worlds: scheme slots.
      {"a line takes the slot of its segment's colour tag", TileSpriteTag::Line0, [](LineColorInput&) {}, s3[16]},
      {"segment 1 takes its own tag's slot", TileSpriteTag::Line1, [](LineColorInput&) {}, s3[2]},
      {"a border piece takes the overlay slot", TileSpriteTag::BorderLine0,
       [](LineColorInput& in) { in.overlayColor = 31; }, s3[31]},
      {"the hint frame takes the overlay slot", TileSpriteTag::HintFrame,
       [](LineColorInput& in) { in.overlayColor = 33; }, s3[33]},
      {"a drop shadow is the line at 85 % with the light theme", TileSpriteTag::DropShadow0, [](LineColorInput&) {},
       Color3B(103, 74, 122)},
      {"and at 75 % with the dark theme", TileSpriteTag::BaseShadow,
       [](LineColorInput& in) {
         // The theme flag and the scheme pointer are separate inputs, so a dark case has to set
         // both.
         in.lightsOn = false;
         in.scheme = &colorSchemeFor(false, 11);
       },
       Color3B(158, 158, 158)},
      {"segment 1's shadow follows segment 1's tag", TileSpriteTag::DropShadow1, [](LineColorInput&) {},
       Color3B(204, 149, 45)},
      {"x 1.3 stops at 255", TileSpriteTag::FaintSquare, [](LineColorInput& in) { in.colorTags[0] = 14; },
       Color3B(255, 255, 255)},
      {"a colour tag naming no slot draws as the neutral line", TileSpriteTag::Line0,
       [](LineColorInput& in) { in.colorTags[0] = 99; }, s3[16]},
      {"a board-mode tag outside its worlds keeps the frame's colours", TileSpriteTag::CrossCentre,
       [](LineColorInput&) {}, Color3B::WHITE},
      // Slide worlds.
      {"a neutral slide line is line colour 9", TileSpriteTag::Line0, [](LineColorInput& in) { in.world = 26; },
       line(true, 9)},
      {"a joined slide line takes the launch's colour", TileSpriteTag::Line0,
       [](LineColorInput& in) {
         in.world = 26;
         // Any tag but the neutral one counts as joined here; with tag 16 the same world gave line
         // colour 9 in the case above.
         in.colorTags[0] = 3;
       },
       line(true, 3 + 3)},
      {"the back of a fixed end is line colour 2", TileSpriteTag::SlideBack,
       [](LineColorInput& in) {
         // endCode alone separates the three back colours: 2 is a fixed end, 3 the goal, and the
         // default falls through to line colour 0.
         in.world = 26;
         in.endCode = 2;
       },
       line(true, 2)},
      {"the back of the goal is the launch's colour x 1.1", TileSpriteTag::SlideBack,
       [](LineColorInput& in) {
         in.world = 26;
         in.endCode = 3;
       },
       Color3B(27, 204, 169)},
      {"any other back is line colour 0", TileSpriteTag::SlideBack, [](LineColorInput& in) { in.world = 26; },
       line(true, 0)},
      // Walls.
      {"a wall shadow is the background x 0.8", TileSpriteTag::WallShadow0, [](LineColorInput&) {},
       Color3B(187, 184, 172)},
      {"blocks walls darken blocks colour 2", TileSpriteTag::WallShadow1,
       [](LineColorInput& in) {
         in.world = 46;
         // The wall colour comes from this field and not from the scheme: 100, 200, 250 at 80 %
         // give 80, 160, 200.
         in.blocksWall = Color3B(100, 200, 250);
       },
       Color3B(80, 160, 200)},
      {"one-line walls on the dark theme are fixed", TileSpriteTag::WallShadow0,
       [](LineColorInput& in) {
         in.world = 38;
         in.lightsOn = false;
         in.scheme = &colorSchemeFor(false, 11);
       },
       Color3B(35, 48, 55)},
      // Colour connect.
      {"the second layer follows the family table", TileSpriteTag::FlowSecondLayer,
       [](LineColorInput& in) { in.tileID = 12 * 20 + 3; }, Color3B(229, 185, 31)},
      {"families 24..30 are black", TileSpriteTag::FlowSecondLayer, [](LineColorInput& in) { in.tileID = 25 * 20; },
       Color3B(0, 0, 0)},
      {"families outside 11..30 take the last row", TileSpriteTag::FlowSecondLayer,
       [](LineColorInput& in) { in.tileID = 5 * 20; }, Color3B(244, 107, 61)},
      {"a colour-connect shadow follows the family's shadow row", TileSpriteTag::DropShadow0,
       [](LineColorInput& in) {
         in.world = 42;
         in.lightsOn = false;
         // 14 x 20 + 1 = 281 belongs to family 14, which selects the shadow row.
         in.tileID = 14 * 20 + 1;
         in.colorTags[0] = 21;
       },
       Color3B(81, 161, 50)},
      // Blocks.
      {"blocks lines take the family's line colour", TileSpriteTag::Line0,
       [](LineColorInput& in) {
         in.world = 46;
         // The colour tag stays at the neutral 16, yet the ID decides in a blocks world.
         in.tagColorIDs[0] = 70;
       },
       line(true, 70)},
      {"a blocks preview is brighter", TileSpriteTag::BlocksPreview,
       [](LineColorInput& in) {
         in.world = 46;
         // Same ID as the case before, so the difference between the two results is the
         // brightening alone.
         in.tagColorIDs[0] = 70;
       },
       Color3B(187, 92, 177)},
      // Board modes.
      {"a neutral piece of a board mode still takes scheme slots", TileSpriteTag::Line0,
       [](LineColorInput& in) {
         // The tags stay neutral, which is why a scheme slot is expected here. The next case
         // changes them and gets the line colour of its ID instead.
         in.world = 30;
         in.scheme = &colorSchemeFor(true, 11);
       },
       s11[16]},
      {"a number-maze line takes the line colour of its id", TileSpriteTag::Line0,
       [](LineColorInput& in) {
         in.world = 30;
         in.scheme = &colorSchemeFor(true, 11);
         in.colorTags = {18, 18};
         in.tagColorIDs = {55, 55};
       },
       line(true, 55)},
      {"a cross-path centre is line colour 12 + id", TileSpriteTag::CrossCentre,
       [](LineColorInput& in) {
         in.world = 34;
         in.scheme = &colorSchemeFor(true, 11);
         in.colorTags = {73, 73};
         // The index is offset by 12, so ID 73 leads to line colour 85.
         in.tagColorIDs = {73, 73};
       },
       line(true, 85)},
      {"a cross-path stone is white", TileSpriteTag::Line0,
       [](LineColorInput& in) {
         in.world = 34;
         // 9 x 20 + 4 = 184, piece 4 of family 9, is the stone; its white does not depend on the
         // colour tag.
         in.tileID = 9 * 20 + 4;
         in.colorTags = {2, 2};
       },
       Color3B::WHITE},
      {"the number-maze goal back draws from six colours", TileSpriteTag::SlideBack,
       [](LineColorInput& in) {
         in.world = 30;
         in.colorTags = {18, 18};
         // The goal's colour follows from seed and map: 7 x 4 = 28 leaves 4 when divided by 6.
         in.endCode = 3;
       },
       Color3B(174, 205, 66)},
      {"one-line ids 54..59 take the mode's own colours", TileSpriteTag::Line0,
       [](LineColorInput& in) {
         in.world = 38;
         in.colorTags = {19, 19};
         // In the number maze the same ID 55 took line colour 55 from the shared table, so the
         // world decides which table an ID refers to.
         in.tagColorIDs = {55, 55};
       },
       Color3B(152, 172, 38)},
      {"and so do their shadows", TileSpriteTag::DropShadow0,
       [](LineColorInput& in) {
         in.world = 38;
         in.colorTags = {19, 19};
         in.tagColorIDs = {54, 54};
       },
       Color3B(31, 134, 172)},
      {"the one-line overlay is light grey", TileSpriteTag::Overlay,
       [](LineColorInput& in) {
         in.world = 38;
         in.colorTags = {19, 19};
       },
       Color3B(234, 234, 234)},
  };
}

TEST(LineColors, EachTagTakesItsTableEntry) {
  for (const ColorCase& c : colorCases()) {
    // Each case starts from a new input, so no setup can affect the next one.
    LineColorInput in = baseInput();
    c.setup(in);
    const Color3B got = lineColorForTag(c.tag, in);
    // The channels are cast to int because byte-sized values could be printed as characters.
    EXPECT_EQ(got, c.expected) << c.what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
}

TEST(LineColors, ScalingKeepsTheIntegerPartAndCapsAt255) {
  struct Case {
    Color3B in;
    int percent;
    Color3B out;
  };
  // The fraction is dropped, not rounded: 201 x 0.75 = 150.75 gives 150, and 1 x 0.75 gives 0. At
  // 110 %, 250 would be 275 and is capped at 255.
  const Case cases[] = {
      {{200, 100, 20}, 85, {170, 85, 17}},    // exact products stay exact (no 169 from rounding error)
      {{250, 240, 10}, 110, {255, 255, 11}},  // capped per channel
      {{255, 255, 255}, 130, {255, 255, 255}},
      {{201, 7, 1}, 75, {150, 5, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(scaleColor(c.in, c.percent), c.out) << int(c.in.r) << " x " << c.percent;
}

TEST(LineColors, BrighteningNeverPassesWhiteOnAnyTableEntry) {
  // Every brightening rule, applied to every colour the tables hold, stays a valid colour and never wraps.
  for (bool lights : {true, false}) {
    for (int k = 0; k < kLineColorCount; ++k) {
      for (int percent : {110, 115, 130}) {
        const Color3B base = lineColorFor(lights, k);
        const Color3B up = scaleColor(base, percent);
        // Comparing with the base colour exposes a wrap: 250 at 110 % is 275, which would become
        // 19 in eight bits.
        EXPECT_GE(up.r, base.r);
        EXPECT_GE(up.g, base.g);
        EXPECT_GE(up.b, base.b);
      }
    }
  }
}

}  // namespace
