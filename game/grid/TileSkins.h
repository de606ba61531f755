#pragma once
// The line skins tiles are drawn with, and how each shape is laid out from a skin's three pieces.
//
// A skin has three pieces, drawn unturned as: 0 a straight running right-left, 1 a corner joining the down and
// left sides, 2 an end cap open downward. A piece index above 2 reaches into the following skins (the one-line
// overlays). Two skins' frames are drawn a quarter turn back and get that turn added on the board.
#include <string>
#include <vector>

namespace TileSkins {

constexpr int kSkinCount = 17;
constexpr int kPiecesPerSkin = 3;

// Frame name of entry `index` (skin * 3 + piece) of the plain or border set; indices outside the table are
// clamped into it.
const std::string& frameName(int index, bool useBorder);

// The first entry of the skin a tile of `tileID` draws with in `world`; `tag` is the sprite's tag (the colour
// connect worlds draw their second colour layer, TileSpriteTag::FlowSecondLayer, from a skin of its own).
int skinBase(int world, int tileID, int tag);

// Degrees the board adds to piece `piece` of a tile of `tileID` in `world` (sprite tag `tag`).
int extraTurn(int world, int tileID, int tag, int piece);

// One piece of a shape's layout: which piece (added to the first piece index), turned by `angle` degrees, on
// line segment 0 or 1. A border piece is laid under the piece after it where two lines overlap, and only on
// boards whose tiles draw no shadows.
struct PlacedPiece {
  int piece;
  int angle;
  int segment;
  bool border;
};

// The pieces of `shape` in drawing order (any shape outside the table is an end cap).
const std::vector<PlacedPiece>& shapeLayout(int shape);

}  // namespace TileSkins
