/*
 * Builds tiles out of single line pieces. shapePieces looks up the pieces and their angles,
 * drawShape adds the tile's own turn and paints them in list order, and drawTurnedPiece rotates
 * the canvas for each one. List order decides what lies on top: shapes 13 and 14 hold the same two
 * straights, reversed.
 */
#include "tools/artgen/TileShapes.h"

namespace artgen {

std::vector<PieceAt> shapePieces(int shape) {
  switch (shape) {
    case 1: return {{Piece::Straight, 0}};
    case 2: return {{Piece::Straight, 0}, {Piece::Corner, 180}};
    case 3: return {{Piece::Straight, 0}, {Piece::Corner, 90}};
    case 4: return {{Piece::Straight, 0}, {Piece::Corner, 0}, {Piece::Corner, 180}};
    case 5: return {{Piece::Straight, 0}, {Piece::Corner, 90}, {Piece::Corner, 270}};
    case 6: return {{Piece::Straight, 0}, {Piece::Corner, 90}, {Piece::Corner, 180}};
    case 7: return {{Piece::Straight, 0}, {Piece::Corner, 0}, {Piece::Corner, 90}};
    case 8: return {{Piece::Corner, 0}};
    case 9: return {{Piece::Corner, 0}, {Piece::Corner, 180}};
    case 10: return {{Piece::Corner, 0}, {Piece::Corner, 90}};
    case 11: return {{Piece::Corner, 0}, {Piece::Corner, 90}, {Piece::Corner, 180}};
    case 12: return {{Piece::Corner, 0}, {Piece::Corner, 90}, {Piece::Corner, 180}, {Piece::Corner, 270}};
    case 13: return {{Piece::Straight, 0}, {Piece::Straight, 90}};
    case 14: return {{Piece::Straight, 90}, {Piece::Straight, 0}};
    default: return {{Piece::End, 0}};
  }
}

void drawTurnedPiece(cairo_t* cr, LineLook look, Piece piece, int angle, double cell, const Ink& ink, bool border) {
  cairo_save(cr);
  // Moves the origin to the cell centre and back around the rotation, so the piece turns in place
  // instead of about the corner.
  cairo_translate(cr, cell / 2, cell / 2);
  cairo_rotate(cr, degrees(angle));
  cairo_translate(cr, -cell / 2, -cell / 2);
  drawLinePiece(cr, look, piece, cell, ink, border);
  cairo_restore(cr);
}

void drawShape(cairo_t* cr, LineLook look, int shape, int dir, double cell, const Ink& ink, const Rgb& gapColour) {
  const auto pieces = shapePieces(shape);
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int angle = pieces[i].angle + 90 * dir;
    // The second piece of a crossing is drawn first with its border in the gap colour, then again
    // normally, which parts the lower line around it.
    if (shape == 14 && i == 1) {
      drawTurnedPiece(cr, look, pieces[i].piece, angle, cell, Ink{gapColour, gapColour}, true);
    }
    drawTurnedPiece(cr, look, pieces[i].piece, angle, cell, ink);
  }
}

}  // namespace artgen
