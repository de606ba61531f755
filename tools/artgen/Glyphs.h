#pragma once
// Simple geometric pictograms for buttons and icons, drawn in one colour inside a square of side `size` centred
// on (cx, cy). Strokes are about a ninth of the size with round ends, so every icon has the same weight.
#include <string>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Frame.h"

namespace artgen {

enum class Glyph {
  Sun,      // lights on
  Moon,     // lights off
  Bulb,     // hint
  Grid,     // menu
  Restart,  // circular arrow
  Undo,     // arrow turning back
  ChevronLeft,
  ChevronRight,
  ArrowRight,  // a solid arrow with a shaft
  Eye,         // look at the board
  Close,       // X
  Gear,        // options
  Podium,      // leaderboards
  SpeakerOn,
  SpeakerOff,
  Gamepad,   // more games
  Shield,    // advertising consent
  Document,  // privacy policy
  Heart,
  Star,
};

void drawGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double size, const Rgb& colour);

// A round button face in a real colour, with a darker lip underneath and the glyph on it.
FrameRecipe roundButtonFrame(const std::string& name, int size, const Rgb& face, Glyph glyph, Sheet sheet,
                             const Rgb& glyphColour = kWhite);

}  // namespace artgen
