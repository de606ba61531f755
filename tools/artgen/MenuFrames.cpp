// The title menu: the mode page frames (end cap + stretchable middle, one colour per mode and theme), the mode
// icons, the difficulty buttons with their ring and star, the bottom-bar and options buttons, the player-level
// badge and the level-select button.
#include <cmath>
#include <string>

#include "tools/artgen/Families.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/ModePictures.h"
#include "tools/artgen/Panels.h"

namespace artgen {

namespace {

constexpr int kPageCap = 84;
constexpr int kPageMiddle = 8;
constexpr int kPageHeight = 764;

struct PageMode {
  const char* stem;
  Rgb bright, dark;  // the mode's page colour in each theme
};

// A page of the carousel: a card in the mode colour with a darker title band, a light panel behind the icon and
// the groove of the progress bar (which the menu lays at 8 points from the sides and 94 from the bottom).
void drawPage(cairo_t* cr, double w, double h, const Rgb& colour, bool dark) {
  const double radius = 56;
  cairo_save(cr);
  roundedRect(cr, 0, 0, w, h, radius);
  cairo_clip_preserve(cr);
  setColor(cr, colour);
  cairo_fill(cr);
  setColor(cr, colour.scaled(dark ? 0.84 : 0.88));
  cairo_rectangle(cr, 0, 0, w, 98);
  cairo_fill(cr);
  setColor(cr, kWhite.withAlpha(dark ? 0.08 : 0.14));
  roundedRect(cr, 26, 124, w - 52, 440, 40);
  cairo_fill(cr);
  setColor(cr, colour.scaled(0.72));
  roundedRect(cr, 8, h - 109, w - 16, 15, 7.5);
  cairo_fill(cr);
  cairo_restore(cr);
}

void addPageFrames(FrameList& out) {
  const PageMode modes[] = {
      {"PipeConnect", Rgb::bytes(179, 120, 192), Rgb::bytes(167, 102, 181)},
      {"ColorFlow", Rgb::bytes(43, 186, 191), Rgb::bytes(19, 161, 166)},
      {"ColorLoops", Rgb::bytes(237, 172, 59), Rgb::bytes(235, 164, 41)},
      {"CrossPath", Rgb::bytes(38, 179, 214), Rgb::bytes(23, 159, 193)},
      {"Loops", Rgb::bytes(171, 193, 68), Rgb::bytes(154, 175, 54)},
      {"NumberMaze", Rgb::bytes(228, 89, 135), Rgb::bytes(209, 75, 119)},
      {"Slide", Rgb::bytes(125, 135, 206), Rgb::bytes(105, 116, 196)},
      {"Singleline", Rgb::bytes(200, 114, 76), Rgb::bytes(195, 103, 63)},
      {"Blocks", Rgb::bytes(178, 182, 68), Rgb::bytes(161, 165, 49)},
      {"OneStroke", Rgb::bytes(11, 194, 153), Rgb::bytes(6, 161, 130)},
  };
  for (const auto& m : modes) {
    for (bool light : {true, false}) {
      const std::string base = std::string("BoxTitle") + m.stem + (light ? "Bright" : "Dark");
      const Rgb colour = light ? m.bright : m.dark;
      addPanelFrames(out, base + "1.png", base + "2.png", kPageCap, kPageMiddle, kPageHeight, Sheet::B1,
                     [colour, light](cairo_t* cr, double w, double h) { drawPage(cr, w, h, colour, !light); });
    }
  }
}

// Difficulty buttons: a wide card per level pack with a track for the progress ring at its right end (where the
// menu puts the ring: h/2 - 5 from the right edge, 5 + h/2 from the bottom).
constexpr int kDiffW = 800;
constexpr int kDiffH = 170;
constexpr int kRing = 140;

void drawDifficulty(cairo_t* cr, const Rgb& face) {
  fillRoundedRect(cr, 0, 0, kDiffW, kDiffH, 44, face.scaled(0.8));
  fillRoundedRect(cr, 0, 0, kDiffW, kDiffH - 10, 44, face);
  const double rx = kDiffW - kDiffH / 2.0 + 5, ry = kDiffH - (5 + kDiffH / 2.0);
  circlePath(cr, rx, ry, kRing / 2.0 - 8);
  cairo_set_line_width(cr, 14);
  setColor(cr, face.scaled(0.78));
  cairo_stroke(cr);
}

void addDifficultyFrames(FrameList& out) {
  struct Pack {
    const char* name;
    Rgb bright, dark;
  } packs[] = {
      {"Beginner", Rgb::bytes(120, 192, 92), Rgb::bytes(88, 160, 70)},
      {"Medium", Rgb::bytes(52, 171, 214), Rgb::bytes(34, 140, 186)},
      {"Expert", Rgb::bytes(243, 151, 52), Rgb::bytes(214, 124, 34)},
      {"Master", Rgb::bytes(228, 78, 112), Rgb::bytes(196, 58, 92)},
  };
  for (const auto& p : packs) {
    for (bool light : {true, false}) {
      const Rgb face = light ? p.bright : p.dark;
      out.push_back(makeFrame(std::string("diffSelect") + p.name + (light ? "Bright" : "Dark") + ".png", kDiffW, kDiffH,
                              Sheet::B0, [face](cairo_t* cr) { drawDifficulty(cr, face); }));
    }
  }
  // The ring the menu fills radially, and the star shown once a pack is complete (both untinted).
  out.push_back(makeFrame("diffSelectExpCircle.png", kRing, kRing, Sheet::B0, [](cairo_t* cr) {
    circlePath(cr, kRing / 2.0, kRing / 2.0, kRing / 2.0 - 8);
    cairo_set_line_width(cr, 14);
    setColor(cr, kWhite);
    cairo_stroke(cr);
  }));
  out.push_back(makeFrame("diffSelectStar.png", 84, 84, Sheet::B0,
                          [](cairo_t* cr) { drawGlyph(cr, Glyph::Star, 42, 42, 84, Rgb::bytes(255, 214, 70)); }));
}

void addMenuButtonFrames(FrameList& out) {
  struct Button {
    const char* stem;
    Glyph glyph;
    Rgb bright, dark;
    int size;
  } buttons[] = {
      // Bottom bar of the pages (a light bar in the light theme, a dark one in the dark theme).
      {"titleLightsOn", Glyph::Sun, Rgb::bytes(246, 172, 40), Rgb::bytes(226, 152, 30), 128},
      {"titleLightsOff", Glyph::Moon, Rgb::bytes(98, 106, 172), Rgb::bytes(112, 120, 190), 128},
      {"titleLeaderBoard", Glyph::Podium, Rgb::bytes(19, 165, 191), Rgb::bytes(14, 150, 176), 128},
      {"titleOptions", Glyph::Gear, Rgb::bytes(122, 116, 124), Rgb::bytes(140, 134, 144), 128},
      // Options panel (dark in the light theme, light in the dark theme).
      {"titleSoundOn", Glyph::SpeakerOn, Rgb::bytes(19, 165, 191), Rgb::bytes(14, 150, 176), 140},
      {"titleSoundOff", Glyph::SpeakerOff, Rgb::bytes(150, 128, 142), Rgb::bytes(125, 101, 117), 140},
      {"titleMoreGames", Glyph::Gamepad, Rgb::bytes(255, 147, 60), Rgb::bytes(235, 126, 40), 140},
      {"titlePrivacy", Glyph::Shield, Rgb::bytes(108, 150, 220), Rgb::bytes(78, 122, 196), 140},
  };
  for (const auto& b : buttons) {
    out.push_back(roundButtonFrame(std::string(b.stem) + "Bright.png", b.size, b.bright, b.glyph, Sheet::B1));
    out.push_back(roundButtonFrame(std::string(b.stem) + "Dark.png", b.size, b.dark, b.glyph, Sheet::B1));
  }
  // The privacy-policy button is loaded as an image file, not as a sprite frame.
  out.push_back(
      roundButtonFrame("buttonPrivacyBright.png", 140, Rgb::bytes(90, 170, 150), Glyph::Document, Sheet::File));
  out.push_back(roundButtonFrame("buttonPrivacyDark.png", 140, Rgb::bytes(60, 142, 124), Glyph::Document, Sheet::File));
}

}  // namespace

void addMenuFrames(FrameList& out) {
  addPageFrames(out);
  addDifficultyFrames(out);
  addMenuButtonFrames(out);
  // The player-level badge of the menus (tinted): a rosette.
  out.push_back(makeFrame("titleLevelBadge.png", 112, 112, Sheet::B1, [](cairo_t* cr) {
    const double c = 56;
    cairo_new_path(cr);
    for (int i = 0; i <= 360; i += 2) {
      const double a = degrees(i);
      const double r = 52 + 4 * std::cos(12 * a);
      cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, kWhite);
    cairo_fill(cr);
  }));
  // A level button, tinted and scaled by the grid.
  out.push_back(makeFrame("buttonLevelSelect.png", 180, 180, Sheet::B1,
                          [](cairo_t* cr) { fillRoundedRect(cr, 0, 0, 180, 180, 44, kWhite); }));
  addModeIcons(out);
}

}  // namespace artgen
