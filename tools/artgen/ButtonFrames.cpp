// Buttons and icons of the game and one-stroke scenes, the top bar and badges, the level-end panel's pieces and
// the exit screen. Backgrounds and icons the scene tints are white; themed or untinted frames carry real colours.
#include <cmath>
#include <string>

#include "tools/artgen/Families.h"
#include "tools/artgen/Glyphs.h"

namespace artgen {

namespace {

FrameRecipe glyphFrame(const std::string& name, Glyph g, int w, int h, double size, Rgb colour = kWhite,
                       Sheet sheet = Sheet::B0) {
  return makeFrame(name, w, h, sheet,
                   [g, w, h, size, colour](cairo_t* cr) { drawGlyph(cr, g, w / 2.0, h / 2.0, size, colour); });
}

// A wide pill in a real colour (the exit screen's buttons), with a darker lip underneath.
FrameRecipe pill(const std::string& name, int w, int h, Rgb face) {
  return makeFrame(name, w, h, Sheet::B0, [w, h, face](cairo_t* cr) {
    fillRoundedRect(cr, 0, 0, w, h, h / 2.0, face.scaled(0.78));
    fillRoundedRect(cr, 0, 0, w, h - 8, (h - 8) / 2.0, face);
  });
}

// The top bar, stretched across the screen and tinted with the background colour: a band a shade darker than the
// background, then a soft shadow under its lower edge.
FrameRecipe topBar(const std::string& name, double band, double shadow) {
  const int w = 16, h = 140, shadowH = 12;
  return makeFrame(
      name, w, h, Sheet::B0,
      [band, shadow](cairo_t* cr) {
        setColor(cr, Rgb::grey(band));
        cairo_rectangle(cr, 0, 0, w, h - shadowH);
        cairo_fill(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, h - shadowH, 0, h);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, shadow);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, h - shadowH, w, shadowH);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
      },
      true);
}

// The player-level badge under the top bar (tinted): a disc with an inner ring.
FrameRecipe levelBadge(const std::string& name, double ring) {
  const int s = 132;
  return makeFrame(name, s, s, Sheet::B0, [ring](cairo_t* cr) {
    const double c = s / 2.0;
    fillCircle(cr, c, c, c, kWhite);
    circlePath(cr, c, c, c - 12);
    cairo_set_line_width(cr, 5);
    setColor(cr, Rgb::grey(ring));
    cairo_stroke(cr);
  });
}

}  // namespace

void addButtonFrames(FrameList& out) {
  // Button bar: a rounded face the scene tints per mode, and the white icons it centres on it.
  out.push_back(makeFrame("hButton.png", 116, 116, Sheet::B0,
                          [](cairo_t* cr) { fillRoundedRect(cr, 0, 0, 116, 116, 32, kWhite); }));
  out.push_back(glyphFrame("hLightOn.png", Glyph::Sun, 64, 64, 64));
  out.push_back(glyphFrame("hLightOff.png", Glyph::Moon, 64, 64, 60));
  out.push_back(glyphFrame("hMenu.png", Glyph::Grid, 64, 64, 56));
  out.push_back(glyphFrame("hHint.png", Glyph::Bulb, 64, 64, 62));
  out.push_back(glyphFrame("hRestart.png", Glyph::Restart, 64, 64, 62));
  out.push_back(glyphFrame("hUndo.png", Glyph::Undo, 64, 64, 62));
  out.push_back(glyphFrame("hHideMenu.png", Glyph::Eye, 72, 72, 70));
  out.push_back(glyphFrame("hButtonNext.png", Glyph::ChevronRight, 44, 44, 44));
  // Back to the level select: a chevron and a small grid of levels.
  out.push_back(makeFrame("hBackToLevel.png", 84, 64, Sheet::B0, [](cairo_t* cr) {
    drawGlyph(cr, Glyph::ChevronLeft, 18, 32, 58, kWhite);
    drawGlyph(cr, Glyph::Grid, 56, 32, 44, kWhite);
  }));
  // The close button of the menu bars and of the options panel; it must stand out on the light bars and the
  // dark panel of the light theme, and on the dark bars and the light panel of the dark theme.
  out.push_back(roundButtonFrame("hCloseBright.png", 104, Rgb::bytes(235, 146, 51), Glyph::Close, Sheet::B0));
  out.push_back(roundButtonFrame("hCloseDark.png", 104, Rgb::bytes(14, 160, 205), Glyph::Close, Sheet::B0));
  // The help button (the scene writes an "i" on it).
  out.push_back(
      makeFrame("tutorialInfoButton.png", 84, 84, Sheet::B0, [](cairo_t* cr) { fillCircle(cr, 42, 42, 42, kWhite); }));
  out.push_back(topBar("menuTopBarBright.png", 0.965, 0.10));
  out.push_back(topBar("menuTopBarDark.png", 0.9, 0.28));
  out.push_back(levelBadge("levelBadgeBright.png", 0.88));
  out.push_back(levelBadge("levelBadgeDark.png", 0.8));
  // Dialog and consent buttons, tinted by the box. A darker lip under the face and a darker rim around it keep a
  // button a button even when its tint is the box's own colour (the consent box in either theme).
  out.push_back(makeFrame("pButton.png", 330, 124, Sheet::B0, [](cairo_t* cr) {
    fillRoundedRect(cr, 0, 0, 330, 124, 40, Rgb::grey(0.72));
    fillRoundedRect(cr, 0, 0, 330, 114, 40, Rgb::grey(0.84));
    fillRoundedRect(cr, 4, 4, 322, 106, 36, kWhite);
  }));
  // Level end: the experience ring (also the radial progress), the arrow, the title dots, the reward icon.
  out.push_back(makeFrame("lvlEndRing.png", 232, 232, Sheet::B0, [](cairo_t* cr) {
    circlePath(cr, 116, 116, 104);
    cairo_set_line_width(cr, 22);
    setColor(cr, kWhite);
    cairo_stroke(cr);
  }));
  out.push_back(glyphFrame("lvlEndArrow.png", Glyph::ArrowRight, 80, 80, 80));
  out.push_back(makeFrame("lvlEndDot.png", 20, 20, Sheet::B0, [](cairo_t* cr) { fillCircle(cr, 10, 10, 10, kWhite); }));
  out.push_back(glyphFrame("lvlEndHint.png", Glyph::Bulb, 64, 64, 62));
  // Exit screen buttons (untinted) and the heart beside "Rate me".
  out.push_back(pill("exitButton1.png", 700, 140, Rgb::bytes(19, 165, 191)));
  out.push_back(pill("exitButton2.png", 700, 140, Rgb::bytes(235, 88, 143)));
  out.push_back(pill("exitButton3.png", 700, 140, Rgb::bytes(110, 104, 112)));
  out.push_back(glyphFrame("exitHeart.png", Glyph::Heart, 64, 58, 64));
  // Title carousel arrow (pointing left; the right one is mirrored) and the progress star.
  out.push_back(glyphFrame("arrow.png", Glyph::ChevronLeft, 60, 100, 100));
  out.push_back(glyphFrame("titleBoxStar.png", Glyph::Star, 52, 52, 50));
}

}  // namespace artgen
