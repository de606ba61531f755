#pragma once
// The tags of a tile's sprite children and of the cell marks on a board. A tile sprite's tag both names it and
// selects its colour (GameTile::lineColorForTag); segment 1 is segment 0's tag + 1 and a border-set piece takes
// its plain tag + 2, so the tags stay plain ints.
namespace TileSpriteTag {

enum : int {
  Line0 = 0,  // line of segment 0 (plain set); Line0 + 1 is segment 1
  Line1 = 1,
  BorderLine0 = 2,  // the same from the border set
  BorderLine1 = 3,
  SlideBack = -1,         // back square of a slide-mode tile
  DropShadow0 = -2,       // drop shadow of segment 0
  DropShadow1 = -3,       // drop shadow of segment 1
  Knot = -4,              // knot or start marker of the flow and number modes
  BaseShadow = -5,        // base shadow, block sprite, start disc
  KnotDot = -6,           // dot over the knot
  FaintSquare = -7,       // faint square under blocks and number tiles
  CrossCentre = -8,       // cross-path centre
  Stone = -9,             // stone (one-line blockers, neutral block group)
  WallShadow0 = -10,      // wall shadow of segment 0
  WallShadow1 = -11,      // wall shadow of segment 1
  BlocksPreview = -12,    // piece of a blocks preview
  FlowSecondLayer = -13,  // second colour layer of flow pieces
  LastColoured = 99,      // tags above this are not line sprites and keep their colour
  HintFrame = 100,        // the hint frame
  OddCell = 5000,         // empty-cell squares of the drag boards
  EvenCell = 5001,
  EmptyCellMark = 5002,  // dot or knot on an empty cell
  // One-line path overlay, cross-path stone, blocks outline node; on a board, also the layers (markers, numbers,
  // tray, tutorial hand) that the scene's recolouring leaves alone.
  Overlay = 5003,
  SecondOverlay = 5004,  // a second overlay over a cell, recoloured like the first
  OneLineCell = 5005,    // one-line cell back
};

constexpr bool isDropShadow(int tag) { return tag == DropShadow0 || tag == DropShadow1 || tag == BaseShadow; }
constexpr bool isWallShadow(int tag) { return tag == WallShadow0 || tag == WallShadow1; }

}  // namespace TileSpriteTag
