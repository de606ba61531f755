/*
 * Resolves a tile's skin to frame names, extra turns and piece layouts. skinBase gives the first
 * entry of a skin, a layout piece is added to it, and the sum picks a name through frameName. The
 * plain and border sets share one numbering, so the same index serves both. Names and layouts are
 * built on first use and then kept, so the returned references stay valid.
 */
#include "game/grid/TileSkins.h"

#include <algorithm>
#include <array>

#include "game/grid/GridWorlds.h"
#include "game/grid/TileSpriteTag.h"
#include "game/grid/TileTables.h"

namespace TileSkins {

namespace {

using SkinRow = std::array<const char*, kPiecesPerSkin>;

// The row position is the skin number that skinBase and rowTurn work with, so rows must not be
// reordered. Each row lists straight, corner, end cap; in rows 11 to 14 the numbers in the file
// names do not follow that order.
constexpr std::array<SkinRow, kSkinCount> kPlain = {{
    {"t45degree1.png", "t45degree2.png", "t45degree3.png"},
    {"t90degree1.png", "t90degree2.png", "t90degree3.png"},
    {"t90rails1.png", "t90rails2.png", "t90rails3.png"},
    {"tLoops1.png", "tLoops2.png", "tLoops3.png"},
    {"tLoopsRails1.png", "tLoopsRails2.png", "tLoopsRails3.png"},
    {"tPipes1.png", "tPipes2.png", "tPipes3.png"},
    {"tThinEdges1.png", "tThinEdges2.png", "tThinEdges3.png"},
    {"slideThePipe1.png", "slideThePipe2.png", "slideThePipe3.png"},
    {"dragMode1.png", "dragMode2.png", "dragMode4.png"},
    {"dragMode1.png", "dragMode2.png", "dragMode4.png"},
    {"flow1.png", "flow2.png", "flow3.png"},
    {"onelinePath2.png", "onelinePath3.png", "onelinePath1.png"},
    {"onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition0.png"},
    {"onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition1.png"},
    {"onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition1.png"},
    {"flow1_1.png", "flow2_1.png", "flow3_1.png"},
    {"flow1_2.png", "flow2_2.png", "flow3_2.png"},
}};

// Only the first seven skins have border pieces of their own.
constexpr int kBorderedSkins = 7;
constexpr std::array<SkinRow, kBorderedSkins> kBorder = {{
    {"t45degreeBorder1.png", "t45degreeBorder2.png", "t45degreeBorder3.png"},
    {"t90degreeBorder1.png", "t90degreeBorder2.png", "t90degreeBorder3.png"},
    {"t90railsBorder1.png", "t90railsBorder2.png", "t90railsBorder3.png"},
    {"tLoopsBorder1.png", "tLoopsBorder2.png", "tLoopsBorder3.png"},
    {"tLoopsRailsBorder1.png", "tLoopsRailsBorder2.png", "tLoopsRailsBorder3.png"},
    {"tPipesBorder1.png", "tPipesBorder2.png", "tPipesBorder3.png"},
    {"tThinEdgesBorder1.png", "tThinEdgesBorder2.png", "tThinEdgesBorder3.png"},
}};

// 17 skins of 3 pieces give 51 entries, indices 0 to 50.
constexpr int kEntryCount = kSkinCount * kPiecesPerSkin;

constexpr int kOneLineSkin = 11;
constexpr int kColorFlowSkin = 15;
constexpr int kColorFlowLayerSkin = 16;
// The highest skin a tile family can select by itself; skinBase clamps larger families to it.
constexpr int kFlowSkin = 10;

// The skin rows that turn their pieces: the sliding skin's corner and end, and the drag skin's end. Row 9 shares
// the drag skin's frames, so it needs the same turn for its end to open downward like every other end cap.
int rowTurn(int row, int piece) {
  // Overlay indices above 2 would read past the three-entry turn tables below, so they get no
  // turn.
  if (piece < 0 || piece >= kPiecesPerSkin) return 0;
  static constexpr int kSlide[kPiecesPerSkin] = {0, 90, 90};
  static constexpr int kDrag[kPiecesPerSkin] = {0, 0, 90};
  if (row == 7) return kSlide[piece];
  if (row == 8 || row == 9) return kDrag[piece];
  return 0;
}

std::vector<std::string> buildNames(bool border) {
  std::vector<std::string> names;
  names.reserve(kEntryCount);
  for (int skin = 0; skin < kSkinCount; ++skin) {
    // From row 7 on the border set repeats the plain names. Both lists therefore hold 51 entries,
    // and an index valid in one is valid in the other.
    const SkinRow& row = (border && skin < kBorderedSkins) ? kBorder[static_cast<std::size_t>(skin)]
                                                           : kPlain[static_cast<std::size_t>(skin)];
    for (const char* name : row) names.emplace_back(name);
  }
  return names;
}

}  // namespace

const std::string& frameName(int index, bool useBorder) {
  static const std::vector<std::string> plain = buildNames(false);
  static const std::vector<std::string> border = buildNames(true);
  const std::vector<std::string>& names = useBorder ? border : plain;
  return names[static_cast<std::size_t>(std::clamp(index, 0, kEntryCount - 1))];
}

int skinBase(int world, int tileID, int tag) {
  // The world is tested before the tile ID: in one-line and colour connect worlds the family has
  // no say in the skin.
  if (GridWorlds::isOneLineWorld(world)) return kOneLineSkin * kPiecesPerSkin;
  if (GridWorlds::isColorConnectWorld(world)) {
    return (tag == TileSpriteTag::FlowSecondLayer ? kColorFlowLayerSkin : kColorFlowSkin) * kPiecesPerSkin;
  }
  // ID 65 is shape 5 of family 3, so its skin starts at entry 9. ID 245 is family 12, clamped to
  // 10, and starts at entry 30.
  return kPiecesPerSkin * std::clamp(TileTables::familyOf(tileID), 0, kFlowSkin);
}

int extraTurn(int world, int tileID, int tag, int piece) {
  // Only rows 7, 8 and 9 turn anything. ID 142 is family 7, so its end cap (piece 2) gets 90
  // degrees, while the rows assigned below for high IDs and colour connect worlds give 0.
  int row = TileTables::familyOf(tileID);
  if (tileID >= 640) {
    row = 31;
  } else if (tileID >= 220) {
    row = 10;
  }
  if (GridWorlds::isColorConnectWorld(world))
    row = tag == TileSpriteTag::FlowSecondLayer ? kColorFlowLayerSkin : kColorFlowSkin;
  return rowTurn(row, piece);
}

const std::vector<PlacedPiece>& shapeLayout(int shape) {
  // Pieces: 0 straight, 1 corner, 2 end cap (added to the first piece index).
  static const std::vector<PlacedPiece> kEnd = {{2, 0, 0, false}};
  // Indexed by shape, and has to agree with the ports in TileTables. Shape 9, for example, is a
  // down-left corner on segment 0 plus the same corner turned 180 degrees, which joins up and
  // right on segment 1.
  static const std::array<std::vector<PlacedPiece>, 15> kLayouts = {{
      kEnd,
      {{0, 0, 0, false}},
      {{0, 0, 0, false}, {1, 180, 0, false}},
      {{0, 0, 0, false}, {1, 90, 0, false}},
      {{0, 0, 0, false}, {1, 0, 0, false}, {1, 180, 0, false}},
      {{0, 0, 0, false}, {1, 90, 0, false}, {1, 270, 0, false}},
      {{0, 0, 0, false}, {1, 90, 0, false}, {1, 180, 0, false}},
      {{0, 0, 0, false}, {1, 0, 0, false}, {1, 90, 0, false}},
      {{1, 0, 0, false}},
      {{1, 0, 0, false}, {1, 180, 1, false}},
      {{1, 0, 0, false}, {1, 90, 0, true}, {1, 90, 0, false}},
      {{1, 0, 0, false}, {1, 90, 0, false}, {1, 180, 0, false}},
      {{1, 0, 0, false}, {1, 90, 0, false}, {1, 180, 0, false}, {1, 270, 0, false}},
      {{0, 0, 0, false}, {0, 90, 0, false}},
      {{0, 90, 0, false}, {0, 0, 1, true}, {0, 0, 1, false}},
  }};
  // Shapes 15 to 17 are end pieces without a row of their own and get their end cap here, as do
  // 18, 19 and negative numbers.
  if (shape < 0 || shape >= static_cast<int>(kLayouts.size())) return kEnd;
  return kLayouts[static_cast<std::size_t>(shape)];
}

}  // namespace TileSkins
