#pragma once
// Small pictures of each mode's board, before and after solving: the help layer shows them side by side, and the
// title pages use the solved ones as mode icons.
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Frame.h"

namespace artgen {

enum class Mode { Loops, ColorLoops, PipeConnect, ColorFlow, CrossPath, NumberMaze, Slide, OneLine, Blocks, OneStroke };

// The colours a picture is drawn in.
struct PictureStyle {
  bool card = true;          // a rounded card behind the board
  Rgb cardColour, cardEdge;  // card and its outline
  Rgb cellA, cellB;          // cell backs (checkered where a mode shows cells)
  Rgb neutral;               // single-colour lines and pieces
  Rgb accents[4];            // the colours of multi-colour modes
  Rgb digit;                 // numbers on badges and sources
  Rgb faint;                 // grid lines, empty dots, undrawn lines
  bool icon = false;         // a mode icon: the rule at a glance (sources keep their numbers, no tray)
};

// The styles of the help pictures: light theme, dark theme, the pictures shared by both themes, and the tinted
// pictures (white, the game colours them).
PictureStyle brightPictureStyle();
PictureStyle darkPictureStyle();
PictureStyle sharedPictureStyle();
PictureStyle tintedPictureStyle();

// Draws the mode's picture into a size × size square at the current origin.
void drawModePicture(cairo_t* cr, Mode mode, bool solved, double size, const PictureStyle& style);

// Digits drawn as strokes (no font needed), centred on (cx, cy), `height` tall.
void drawDigits(cairo_t* cr, const char* text, double cx, double cy, double height, const Rgb& colour);

// The mode icons of the title pages.
void addModeIcons(FrameList& out);

}  // namespace artgen
