// The help layer's pictures (each mode before and after solving, by theme where the help names both), the arrow
// between them and the finger, and the tutorial hand with its pressed frame.
#include <cmath>
#include <string>

#include "tools/artgen/Families.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/ModePictures.h"

namespace artgen {

namespace {

constexpr int kPicture = 300;

FrameRecipe picture(const std::string& name, Mode mode, bool solved, const PictureStyle& style) {
  return makeFrame(name, kPicture, kPicture, Sheet::MapI2,
                   [mode, solved, style](cairo_t* cr) { drawModePicture(cr, mode, solved, kPicture, style); });
}

void addPictures(FrameList& out) {
  // Pictures with a light and a dark version: "<stem>Bright1/2.png", "<stem>Dark1/2.png".
  const struct {
    const char* stem;
    Mode mode;
  } themed[] = {
      {"tutorialColorLoops", Mode::ColorLoops}, {"tutorialDragConnect", Mode::PipeConnect},
      {"tutorialSlide", Mode::Slide},           {"tutorialOneLine", Mode::NumberMaze},
      {"tutorialLineBlocks", Mode::Blocks},     {"tutorialOneLine2", Mode::OneLine},
      {"tutorialOneStroke", Mode::OneStroke},
  };
  for (const auto& t : themed) {
    for (bool light : {true, false}) {
      const PictureStyle st = light ? brightPictureStyle() : darkPictureStyle();
      const std::string base = std::string(t.stem) + (light ? "Bright" : "Dark");
      out.push_back(picture(base + "1.png", t.mode, false, st));
      out.push_back(picture(base + "2.png", t.mode, true, st));
    }
  }
  // One picture pair for both themes.
  out.push_back(picture("tutorialFlow1.png", Mode::ColorFlow, false, sharedPictureStyle()));
  out.push_back(picture("tutorialFlow2.png", Mode::ColorFlow, true, sharedPictureStyle()));
  out.push_back(picture("tutorialCross1.png", Mode::CrossPath, false, sharedPictureStyle()));
  out.push_back(picture("tutorialCross2.png", Mode::CrossPath, true, sharedPictureStyle()));
  // The loops pair is tinted with the help layer's highlight colour, so it is drawn in white.
  out.push_back(picture("tutorialLoops1_split2.png", Mode::Loops, false, tintedPictureStyle()));
  out.push_back(picture("tutorialLoops2_split1.png", Mode::Loops, true, tintedPictureStyle()));
}

// ---- hands ----------------------------------------------------------------------------------------------------

const Rgb kHandOutline = Rgb::bytes(58, 60, 72);
const Rgb kHandSkin = Rgb::bytes(255, 255, 255);
const Rgb kHandShade = Rgb::bytes(226, 228, 236);

// A pointing hand, index finger up, its fingertip at the origin; `press` shortens the finger a little and
// brings the hand closer, as when it touches the screen.
void handShape(cairo_t* cr, bool press) {
  const double lift = press ? 8 : 0;
  // Index finger.
  roundedRect(cr, -16, -10 + lift, 32, 112 - lift, 16);
  // Curled fingers.
  roundedRect(cr, 14, 58, 30, 58, 15);
  roundedRect(cr, 40, 66, 28, 54, 14);
  roundedRect(cr, 64, 76, 26, 48, 13);
  // Palm.
  roundedRect(cr, -22, 84, 112, 86, 34);
  // Thumb, reaching up and to the left from the palm.
  cairo_save(cr);
  cairo_translate(cr, -12, 122);
  cairo_rotate(cr, degrees(-42));
  roundedRect(cr, -16, -62, 32, 70, 16);
  cairo_restore(cr);
}

void drawHand(cairo_t* cr, double tipX, double tipY, bool press) {
  softShadow(cr, 8, 0.28, 5, 8, [&](cairo_t* c) {
    cairo_translate(c, tipX, tipY);
    handShape(c, press);
    cairo_fill(c);
  });
  cairo_save(cr);
  cairo_translate(cr, tipX, tipY);
  // An outline around the whole hand: every part stroked wide first, then all filled.
  handShape(cr, press);
  cairo_set_line_width(cr, 9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, kHandOutline);
  cairo_stroke(cr);
  handShape(cr, press);
  setColor(cr, kHandSkin);
  cairo_fill(cr);
  // A shaded cuff line and a nail on the index finger.
  fillRoundedRect(cr, -8, -2 + (press ? 8 : 0), 16, 18, 8, kHandShade);
  strokeLine(cr, -6, 150, 78, 150, 6, kHandShade);
  cairo_restore(cr);
}

void addHands(FrameList& out) {
  // The game anchors the hand at (0.35465115, 0.880597): 61 points from the left, 24 from the top of 172 × 201.
  constexpr int w = 172, h = 201;
  constexpr double tipX = 61, tipY = 24;
  out.push_back(makeFrame("tHand.png", w, h, Sheet::B0, [](cairo_t* cr) { drawHand(cr, tipX, tipY, false); }));
  out.push_back(makeFrame("tHand2.png", w, h, Sheet::B0, [](cairo_t* cr) {
    // Pressed: a ring where the fingertip touches, under the hand.
    circlePath(cr, tipX, tipY + 4, 22);
    cairo_set_line_width(cr, 6);
    setColor(cr, Rgb::bytes(0, 185, 245).withAlpha(0.75));
    cairo_stroke(cr);
    drawHand(cr, tipX, tipY, true);
  }));
  // The help layer's finger is anchored by its top-right corner, so it points up and to the right.
  out.push_back(makeFrame("tutorialFinger.png", 120, 140, Sheet::MapI2, [](cairo_t* cr) {
    cairo_translate(cr, 104, 14);
    cairo_rotate(cr, degrees(35));
    cairo_scale(cr, 0.62, 0.62);
    cairo_translate(cr, 0, 0);
    handShape(cr, false);
    cairo_set_line_width(cr, 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kHandOutline);
    cairo_stroke(cr);
    handShape(cr, false);
    setColor(cr, kHandSkin);
    cairo_fill(cr);
  }));
}

}  // namespace

void addTutorialFrames(FrameList& out) {
  addPictures(out);
  // The arrow between the two pictures (tinted with the help text colour).
  out.push_back(makeFrame("tutorialArrow.png", 110, 70, Sheet::MapI2,
                          [](cairo_t* cr) { drawGlyph(cr, Glyph::ArrowRight, 55, 35, 104, kWhite); }));
  addHands(out);
}

}  // namespace artgen
