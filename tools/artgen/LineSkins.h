#pragma once
// The line pieces every tile is built from. A piece is drawn the way the board lays it out unturned: the straight
// runs right–left, the corner joins the down and left sides, the end cap is open downward. Lines meet the cell
// edges at the middle of each side with their full width, so neighbouring tiles join edge to edge.
#include "tools/artgen/Canvas.h"

namespace artgen {

enum class Piece { Straight = 0, Corner = 1, End = 2 };

// The line looks of the tile skins and mode boards.
enum class LineLook {
  Chamfer,             // corners cut at 45 degrees
  Square,              // right-angled corners
  SquareRails,         // two rails on sleepers, right-angled
  Round,               // quarter-circle corners
  RoundRails,          // two rails on sleepers, curved
  Pipe,                // thick pipe with couplings at the cell edges
  Thin,                // thin line with a ring at its end
  Slide,               // the pipe on a sliding block
  Drag,                // the tube of the pieces dragged from the tray
  Flow,                // number-maze line (192 cells)
  OneLine,             // one-line path (160 cells)
  OneLineOverlay,      // the light centre line drawn over the one-line path; its end is a dot
  OneLineOverlayOpen,  // the same, its end a ring (the head of a line still being drawn)
  ColorFlow,           // colour-connect line (160 cells)
  ColorFlowLayer,      // its narrower second colour layer
};

// The colours a piece is drawn in: frames use white and light grey so the game can tint them; pictures use real
// colours.
struct Ink {
  Rgb main = kWhite;
  Rgb detail = Rgb::grey(0.8);
};

// The cell size a look is designed for (192 for the pipe skins, 160 for the small-cell modes).
double nativeCell(LineLook look);

// Draws a piece into the cell of `cell` points whose top-left corner is the current origin. A border piece is the
// same line widened, in one flat colour, used by the game to cut a gap where one line crosses another; the border
// corner is only that widening, on its inner side, so it never cuts the other arm of a three-way.
void drawLinePiece(cairo_t* cr, LineLook look, Piece piece, double cell, const Ink& ink, bool border = false);

}  // namespace artgen
