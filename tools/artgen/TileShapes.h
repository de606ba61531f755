#pragma once
// Whole tiles from line pieces, laid out the way the board composes them, for the pictures that show boards
// (tray slots, mode icons, help pictures).
#include <vector>

#include "tools/artgen/LineSkins.h"

namespace artgen {

struct PieceAt {
  Piece piece;
  int angle;  // clockwise degrees
};

// The pieces of a tile shape (0 end, 1 straight, 2 and 10 three-ways, 8 corner, 9 two corners, 13 cross,
// 14 crossing) as the renderer lays them out unturned.
std::vector<PieceAt> shapePieces(int shape);

// Draws the shape turned `dir` quarter turns clockwise into the cell at the current origin. A crossing (shape
// 14) gets a gap of `gapColour` around its upper line.
void drawShape(cairo_t* cr, LineLook look, int shape, int dir, double cell, const Ink& ink, const Rgb& gapColour);

// Draws one piece turned by `angle` degrees clockwise about the cell centre.
void drawTurnedPiece(cairo_t* cr, LineLook look, Piece piece, int angle, double cell, const Ink& ink,
                     bool border = false);

}  // namespace artgen
