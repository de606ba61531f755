/*
 * Chooses a sprite's colour by trying rule groups in a fixed order, where the first match wins:
 * family colours, wall shadows, the blocks worlds, the scheme rules, then the line-colour rules of
 * the board modes. The helpers look up a base colour in the scheme or the theme's line table, and
 * scaleColor darkens or brightens it. Nothing is stored between calls, so equal input gives equal
 * colours.
 */
#include "game/grid/LineColors.h"

#include "game/grid/GridWorlds.h"
#include "game/grid/TileSpriteTag.h"
#include "game/grid/TileTables.h"

namespace {

// Shadows are darker than their line, more so on the dark theme.
int shadowPercent(bool lightsOn) { return lightsOn ? 85 : 75; }

// Taken from the type, so the bounds check in schemeSlot follows the size of the scheme.
constexpr int kSchemeSlotCount = static_cast<int>(std::tuple_size_v<ColorScheme>);
constexpr int kDefaultLineSlot = 16;

tl::Color3B schemeSlot(const LineColorInput& in, int k) {
  const ColorScheme& scheme = in.scheme ? *in.scheme : colorSchemeFor(in.lightsOn, kNeutralColorScheme);
  // A colour tag that names no slot draws as a plain, unconnected line.
  if (k < 0 || k >= kSchemeSlotCount) k = kDefaultLineSlot;
  return scheme[static_cast<std::size_t>(k)];
}

tl::Color3B lineColor(const LineColorInput& in, int k) { return lineColorFor(in.lightsOn, k); }

// The one-line worlds show colour ids 54..59 in their own colours.
tl::Color3B pathColor(const LineColorInput& in, int id) {
  tl::Color3B own;
  if (GridWorlds::isOneLineWorld(in.world) && oneLineColor(id, own)) return own;
  return lineColor(in, id);
}

// Anything but 1 reads the first id, so boardRuleColor can pass a raw tag here without leaving the
// two-entry array.
int tagColorID(const LineColorInput& in, int which) { return in.tagColorIDs[which == 1 ? 1 : 0]; }

// Depends only on the launch seed and the map, so all tiles of a board agree within a launch. The
// product is unsigned and wraps instead of overflowing; the result is 0..count-1. Seed 7 on map 3
// with count 5 gives 21 % 5 = 1. The count must not be zero.
int seededPick(const LineColorInput& in, unsigned count) {
  return static_cast<int>((in.launchSeed * static_cast<unsigned>(in.mapID)) % count);
}

// The back square of a slide tile (and of the number-maze pieces): the fixed end, the goal in the launch's
// colour, or the plain block.
tl::Color3B backColor(const LineColorInput& in, unsigned choices) {
  if (in.endCode == 2) return lineColor(in, 2);
  // With 5 choices the goal takes line colour 3..7, with 6 choices 3..8, brightened by a tenth.
  if (in.endCode == 3) return scaleColor(lineColor(in, 3 + seededPick(in, choices)), 110);
  return lineColor(in, 0);
}

int knotPercent(int world) {
  return GridWorlds::isNumberMazeWorld(world) || GridWorlds::isOneLineWorld(world) ? 110 : 100;
}

// Later choices replace earlier ones, and the 80 percent applies to whichever is left: a one-line
// world on the dark theme gets (35, 48, 55).
tl::Color3B wallColor(const LineColorInput& in) {
  tl::Color3B wall = schemeSlot(in, 0);
  if (GridWorlds::isBlocksWorld(in.world)) wall = in.blocksWall;
  if (GridWorlds::isOneLineWorld(in.world) && !in.lightsOn) wall = tl::Color3B(44, 60, 69);
  return scaleColor(wall, 80);
}

// The scheme rules of the pipe modes (and of any neutral piece of the board modes). False when the tag is not
// one these rules colour.
bool schemeRuleColor(int tag, const LineColorInput& in, tl::Color3B& out) {
  const int shadow = shadowPercent(in.lightsOn);
  switch (tag) {
    case TileSpriteTag::DropShadow0:
    case TileSpriteTag::BaseShadow: out = scaleColor(schemeSlot(in, in.colorTags[0]), shadow); return true;
    case TileSpriteTag::DropShadow1: out = scaleColor(schemeSlot(in, in.colorTags[1]), shadow); return true;
    case TileSpriteTag::FaintSquare: out = scaleColor(schemeSlot(in, in.colorTags[0]), 130); return true;
    case TileSpriteTag::KnotDot: out = scaleColor(schemeSlot(in, in.colorTags[0]), 90); return true;
    case TileSpriteTag::Knot: out = scaleColor(schemeSlot(in, in.colorTags[0]), knotPercent(in.world)); return true;
    case TileSpriteTag::SlideBack: out = backColor(in, 5); return true;
    case TileSpriteTag::Line0:
    case TileSpriteTag::Line1: {
      // The tag itself is the index, which works because these two cases are segments 0 and 1.
      const int c = in.colorTags[static_cast<std::size_t>(tag)];
      if (GridWorlds::isSlideWorld(in.world)) {
        // Uses the same pick from 5 as the goal's back square above, so line and goal share a hue,
        // though only the square is brightened. Colour tag 16 marks a line that takes the fixed
        // colour 9 instead.
        out = c == 16 ? lineColor(in, 9) : lineColor(in, 3 + seededPick(in, 5));
      } else {
        out = schemeSlot(in, c);
      }
      return true;
    }
    default:
      // Unnamed tags above the line segments count as overlays, so only unnamed tags below them
      // reach the false answer.
      if (tag > TileSpriteTag::Line1) {
        out = schemeSlot(in, in.overlayColor);
        return true;
      }
      return false;
  }
}

// The line-colour rules of the board modes (worlds 29..44).
tl::Color3B boardRuleColor(int tag, const LineColorInput& in) {
  // The first colour id serves shadows, knots and squares alike; only the segments at the end can
  // read the second id.
  const int g = tagColorID(in, 0);
  const int shadow = shadowPercent(in.lightsOn);
  switch (tag) {
    case TileSpriteTag::DropShadow0:
    // Goes through pathColor, so in the one-line worlds the shadow darkens the same colour the
    // line is drawn in.
    case TileSpriteTag::BaseShadow: return scaleColor(pathColor(in, g), shadow);
    case TileSpriteTag::Knot: return scaleColor(lineColor(in, g), knotPercent(in.world));
    case TileSpriteTag::DropShadow1: return scaleColor(lineColor(in, g), shadow);
    case TileSpriteTag::FaintSquare: return scaleColor(lineColor(in, g), 130);
    case TileSpriteTag::KnotDot: return scaleColor(lineColor(in, g), 90);
    // The centre has its own run of line colours starting at 12: id 2 reads colour 14.
    case TileSpriteTag::CrossCentre: return lineColor(in, 12 + g);
    case TileSpriteTag::SlideBack: return backColor(in, 6);
    default: break;
  }
  if (tag > TileSpriteTag::Line1) {
    const bool overlay = tag == TileSpriteTag::Overlay || tag == TileSpriteTag::SecondOverlay;
    // One-line overlays have one fixed light grey in both themes and ignore overlayColor.
    if (GridWorlds::isOneLineWorld(in.world) && overlay) return tl::Color3B(234, 234, 234);
    return schemeSlot(in, in.overlayColor);
  }
  // Segments 0 and 1, and the tags below CrossCentre (stones), take the segment's colour id.
  return pathColor(in, tagColorID(in, tag));
}

// One row per family: the second colour layer and the drop shadow, each for the light and the dark
// theme.
struct FamilyColors {
  tl::Color3B layerLight, layerDark, shadowLight, shadowDark;
};

// Families 11..23; 24..30 are black; everything else is the last row.
constexpr FamilyColors kFamilyColors[] = {
    {{235, 144, 26}, {246, 144, 27}, {221, 130, 33}, {227, 121, 21}},
    {{229, 185, 31}, {233, 176, 5}, {221, 167, 23}, {216, 148, 0}},
    {{172, 203, 46}, {166, 199, 32}, {153, 188, 58}, {134, 171, 23}},
    {{109, 204, 62}, {100, 196, 48}, {108, 185, 87}, {81, 161, 50}},
    {{41, 211, 148}, {13, 205, 135}, {70, 187, 155}, {10, 169, 121}},
    {{44, 204, 214}, {14, 198, 204}, {45, 179, 199}, {7, 161, 178}},
    {{193, 168, 107}, {182, 155, 93}, {173, 148, 105}, {156, 128, 75}},
    {{178, 139, 107}, {171, 128, 88}, {163, 123, 97}, {151, 106, 71}},
    {{126, 154, 147}, {110, 147, 138}, {112, 137, 133}, {88, 124, 117}},
    {{238, 83, 156}, {227, 68, 142}, {214, 81, 156}, {190, 54, 127}},
    {{186, 110, 226}, {180, 88, 223}, {161, 100, 208}, {142, 67, 189}},
    {{131, 126, 236}, {114, 108, 241}, {114, 114, 210}, {90, 90, 205}},
    {{34, 166, 242}, {36, 165, 250}, {37, 145, 228}, {20, 130, 220}},
};
constexpr FamilyColors kOtherFamily = {{244, 107, 61}, {246, 96, 45}, {232, 96, 65}, {227, 74, 36}};
constexpr int kFirstColoredFamily = 11;
constexpr int kLastColoredFamily = 23;
constexpr int kLastBlackFamily = 30;

// Null stands for black, so callers must test it before reading a row. Family 13 gives row 2,
// family 24 gives null, and families 10 and 31 both give the shared last row.
const FamilyColors* familyRow(int family) {
  if (family >= kFirstColoredFamily && family <= kLastColoredFamily)
    return &kFamilyColors[family - kFirstColoredFamily];
  if (family > kLastColoredFamily && family <= kLastBlackFamily) return nullptr;
  return &kOtherFamily;
}

}  // namespace

tl::Color3B scaleColor(const tl::Color3B& color, int percent) {
  const auto channel = [percent](std::uint8_t value) {
    // Worked out in long and capped before narrowing, so a bright channel cannot wrap round to a
    // dark one: 235 at 115 percent is 270 and becomes 255. A negative percent counts as 0.
    const long scaled = static_cast<long>(value) * (percent < 0 ? 0 : percent) / 100;
    return static_cast<std::uint8_t>(scaled > 255 ? 255 : scaled);
  };
  return {channel(color.r), channel(color.g), channel(color.b)};
}

bool oneLineColor(int id, tl::Color3B& out) {
  static constexpr tl::Color3B kOneLine[] = {{37, 158, 203}, {152, 172, 38}, {156, 110, 66},
                                             {198, 61, 119}, {228, 126, 35}, {84, 171, 168}};
  // Leaves `out` untouched on false, so callers must check the answer before using it.
  if (id < 54 || id > 59) return false;
  out = kOneLine[id - 54];
  return true;
}

tl::Color3B familyLayerColor(int family, bool lightsOn) {
  const FamilyColors* row = familyRow(family);
  if (!row) return tl::Color3B::BLACK;
  return lightsOn ? row->layerLight : row->layerDark;
}

tl::Color3B familyShadowColor(int family, bool lightsOn) {
  const FamilyColors* row = familyRow(family);
  if (!row) return tl::Color3B::BLACK;
  return lightsOn ? row->shadowLight : row->shadowDark;
}

tl::Color3B lineColorForTag(int tag, const LineColorInput& in) {
  const int family = TileTables::familyOf(in.tileID);
  const int world = in.world;
  if (tag == TileSpriteTag::FlowSecondLayer) return familyLayerColor(family, in.lightsOn);
  // Must come before the scheme and board rules, which would otherwise colour these shadows from
  // the tile's colour tags or ids.
  if (GridWorlds::isColorConnectWorld(world) && TileSpriteTag::isDropShadow(tag)) {
    return familyShadowColor(family, in.lightsOn);
  }
  if (TileSpriteTag::isWallShadow(tag)) return wallColor(in);
  // Every path in this block returns, so blocks worlds never reach the rules below. Both segments
  // take the first colour id; shadows are darker and the preview is 15 percent brighter.
  if (GridWorlds::isBlocksWorld(world)) {
    const tl::Color3B line = lineColor(in, tagColorID(in, 0));
    if (tag == TileSpriteTag::DropShadow0 || tag == TileSpriteTag::DropShadow1)
      return scaleColor(line, shadowPercent(in.lightsOn));
    if (tag == TileSpriteTag::BlocksPreview) return scaleColor(line, 115);
    return line;
  }
  const bool boardWorld = GridWorlds::isBoardModeWorld(world);
  // Colour tag 16 sends a board-mode piece through the scheme rules first; a tag they do not know
  // falls through to the board rules.
  if (!boardWorld || in.colorTags[0] == 16) {
    tl::Color3B out;
    if (schemeRuleColor(tag, in, out)) return out;
    // Tags the scheme rules do not name keep their frame's own colours, unless a board mode has a rule for them.
    if (!boardWorld) return tl::Color3B::WHITE;
  }
  // White keeps the frame's own colours. Pieces with colour tag 16 may already have been coloured
  // by the scheme rules above.
  if (GridWorlds::isCrossPathWorld(world) && TileTables::shapeOf(in.tileID) == 4) return tl::Color3B::WHITE;
  return boardRuleColor(tag, in);
}
