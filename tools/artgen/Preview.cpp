/*
 * Paints one large picture from frames that are already rendered, looked up by name and placed at
 * fixed coordinates. Composer ties the names to the images and to the cairo context; its sprite
 * method draws a single frame, and panels and boards are built from sprite calls. Later shapes
 * cover earlier ones, so a background has to come before what stands on it. A name that is not in
 * the frame list ends the run with an exception.
 */
#include "tools/artgen/Preview.h"

#include <map>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

// Borrows the context and the image surfaces without owning them, so both have to outlive it.
class Composer {
 public:
  Composer(const FrameList& frames, const std::vector<Surface>& images, cairo_t* cr) : cr_(cr) {
    // Frame i and image i belong together, so images needs at least as many entries as frames. If
    // two frames share a name, the later one wins.
    for (size_t i = 0; i < frames.size(); ++i) byName_[frames[i].name] = images[i].get();
  }

  cairo_surface_t* get(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) throw std::runtime_error("preview: no frame " + name);
    return it->second;
  }
  int width(const std::string& n) const { return cairo_image_surface_get_width(get(n)); }
  int height(const std::string& n) const { return cairo_image_surface_get_height(get(n)); }

  // Draws a frame centred at (x, y) like a sprite: scaled, turned clockwise, tinted, with opacity.
  void sprite(const std::string& name, double x, double y, double sx = 1, double sy = 1, double rot = 0,
              const Rgb& tint = kWhite, double alpha = 1, double ax = 0.5, double ay = 0.5) const {
    cairo_surface_t* src = get(name);
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    // The tint goes onto a private copy, because the same frame may be drawn again in another
    // colour.
    Surface tinted = makeSurface(w, h);
    {
      Context c = makeContext(tinted.get());
      cairo_set_source_surface(c.get(), src, 0, 0);
      cairo_paint(c.get());
    }
    tintSurface(tinted.get(), tint);
    cairo_save(cr_);
    // Cairo applies the transform set last first: the anchor moves to the origin, then the frame
    // is scaled, turned and carried to (x, y). With w = 100, ax = 0.5 and sx = 2, the left edge
    // goes to -50, then -100, and lands at x - 100.
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, degrees(rot));
    cairo_scale(cr_, sx, sy);
    cairo_translate(cr_, -ax * w, -ay * h);
    cairo_set_source_surface(cr_, tinted.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BILINEAR);
    // Like the sheets' extruded edges: stretched pieces must not fade out at their seams.
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    // Hard quad edges, as a GPU draws them: neighbouring pieces then meet without a see-through seam.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    // The padded source has colour everywhere, so the clip to the frame's own rectangle is what
    // bounds the paint; cairo_restore lifts the clip again together with the transform.
    cairo_rectangle(cr_, 0, 0, w, h);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
  }

  // A panel laid out as the game does: cap, middle stretched to `middle`, cap mirrored; top-left at (x, y).
  void panel(const std::string& cap, const std::string& mid, double x, double y, double middle, double scale) const {
    const double cw = width(cap) * scale, h = height(cap) * scale;
    sprite(cap, x, y, scale, scale, 0, kWhite, 1, 0, 0);
    // Dividing by the strip's own width makes the drawn width middle * scale whatever that width
    // is: 465 at scale 0.52 gives 241.8 pixels.
    sprite(mid, x + cw, y, middle * scale / width(mid), scale, 0, kWhite, 1, 0, 0);
    // A negative scale with the anchor at 0 makes the cap grow leftward from x, so x here is the
    // right edge of the whole panel.
    sprite(cap, x + 2 * cw + middle * scale, y, -scale, scale, 0, kWhite, 1, 0, 0);
    (void)h;
  }

 private:
  cairo_t* cr_;
  std::map<std::string, cairo_surface_t*> byName_;
};

void background(cairo_t* cr, double x, double y, double w, double h, const Rgb& c) {
  setColor(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// A 3 × 3 ring of one skin as the board builds it: straights, corners and, in the middle, two end caps facing.
void skinBoard(const Composer& k, const std::string& straight, const std::string& corner, const std::string& end,
               double x, double y, double cell, const Rgb& line, double scale, int cornerTurn = 0, int endTurn = 0) {
  // Piece 0 is the straight, 1 the corner and 2 the end. An unturned corner joins down and left,
  // which fits the top right cell; the top left one needs 270 degrees to join right and down.
  struct {
    int col, row, piece, angle;
  } ring[] = {{0, 0, 1, 270}, {1, 0, 0, 0}, {2, 0, 1, 0},  {0, 1, 0, 90}, {2, 1, 0, 90},
              {0, 2, 1, 180}, {1, 2, 0, 0}, {2, 2, 1, 90}, {1, 1, 2, 0}};
  for (const auto& t : ring) {
    const std::string& name = t.piece == 0 ? straight : t.piece == 1 ? corner : end;
    // Cancels the quarter turn by which some frames are drawn back. The sliding skin's corner is
    // drawn at -90, so in the top left cell 270 + 90 leaves a net 270.
    const int extra = t.piece == 1 ? cornerTurn : t.piece == 2 ? endTurn : 0;
    k.sprite(name, x + (t.col + 0.5) * cell, y + (t.row + 0.5) * cell, scale, scale, t.angle + extra, line);
  }
}

}  // namespace

Surface previewSheet(const FrameList& frames, const std::vector<Surface>& images) {
  const int W = 2400, H = 2300;
  Surface out = makeSurface(W, H);
  Context ctx = makeContext(out.get());
  cairo_t* cr = ctx.get();
  Composer k(frames, images, cr);
  background(cr, 0, 0, W, H, Rgb::grey(0.2));

  // Title pages, light and dark.
  const char* stems[] = {"Loops", "ColorFlow", "OneStroke", "Blocks"};
  const char* icons[] = {"iLoops.png", "iColorFlow.png", "iOneStroke.png", "iBlocks.png"};
  for (int i = 0; i < 4; ++i) {
    const bool light = i < 3;
    const double x = 20 + i * 360, y = 20, s = 0.52;
    background(cr, x - 10, y - 10, 350, 420, light ? Rgb::bytes(239, 235, 218) : Rgb::bytes(48, 51, 53));
    const std::string base = std::string("BoxTitle") + stems[i] + (light ? "Bright" : "Dark");
    k.panel(base + "1.png", base + "2.png", x, y, 465, s);
    // Kept in unscaled units, since the offsets below are summed first and then multiplied by s.
    // Subtracting from 764 turns a height measured upward into cairo's downward y: 764 - 421 = 343
    // units, about 178 pixels.
    const double c = k.width(base + "1.png");
    k.sprite(icons[i], x + (c + 232) * s, y + (764 - 421) * s, s, s);
    k.sprite("titleBoxStar.png", x + (c + 190) * s, y + (764 - 130) * s, s, s);
    setColor(cr, Rgb::bytes(236, 232, 214));
    cairo_rectangle(cr, x + 8 * s, y + (764 - 109) * s, (2 * c + 465 - 16) * 0.6 * s, 15 * s);
    cairo_fill(cr);
  }
  // Difficulty buttons with rings and a star.
  const char* packs[] = {"Beginner", "Medium", "Expert", "Master"};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::string("diffSelect") + packs[i] + (i < 2 ? "Bright" : "Dark") + ".png";
    const double x = 1470, y = 40 + i * 110, s = 0.6;
    k.sprite(n, x, y, s, s, 0, kWhite, 1, 0, 0);
    const double rx = x + (800 - 85 + 5) * s, ry = y + (170 - 90) * s;
    if (i == 3) {
      k.sprite("diffSelectStar.png", rx, ry, s, s);
    } else {
      k.sprite("diffSelectExpCircle.png", rx, ry, s, s);
    }
  }
  // Dialogs as the scene builds them (654 wide middle), with tinted buttons.
  struct Dlg {
    const char* stem;
    bool light;
    double middle;
  } dialogs[] = {
      {"pUseHint", true, 654}, {"pRateSkip", false, 654}, {"pLevelEnd", true, 659}, {"pConsent", false, 582}};
  // Left edge of the next dialog, moved on after each one because the widths differ: the first
  // takes (200 + 654) * 0.55 = 469.7 pixels, so the second starts at 529.7.
  double dx = 20;
  for (const auto& d : dialogs) {
    const std::string base = std::string(d.stem) + (d.light ? "Bright" : "Dark");
    const double s = 0.55, y = 460;
    background(cr, dx - 10, y - 10, (200 + d.middle) * s + 20, 960 * s + 20,
               d.light ? Rgb::bytes(241, 236, 222) : Rgb::bytes(45, 33, 33));
    k.panel(base + "1.png", base + "2.png", dx, y, d.middle, s);
    // The 200 counts both end caps, whereas panel measures the cap frames themselves; the two have
    // to agree for the buttons to sit centred.
    const double bw = (200 + d.middle) * s, bh = k.height(base + "1.png") * s;
    if (std::string(d.stem) == "pLevelEnd") {
      k.sprite("lvlEndRing.png", dx + bw / 2, y + bh - 230 * s, s, s, 0, Rgb::bytes(100, 100, 100));
      k.sprite("hButton.png", dx + 135 * s, y + bh - 230 * s, s, s, 0, Rgb::bytes(100, 108, 123));
      k.sprite("hHideMenu.png", dx + 135 * s, y + bh - 230 * s, s, s);
      k.sprite("lvlEndArrow.png", dx + bw - 120 * s, y + bh - 230 * s, s * 0.8, s * 0.8, 0, Rgb::bytes(238, 238, 238));
      k.sprite("lvlEndDot.png", dx + bw / 2 - 150 * s, y + 115 * s, s, s, 0, Rgb::bytes(238, 238, 238));
      k.sprite("lvlEndDot.png", dx + bw / 2 + 150 * s, y + 115 * s, s, s, 0, Rgb::bytes(238, 238, 238));
    } else {
      // Button centres lie 95 units, about 52 pixels, above the bottom edge and 172 units to
      // either side of the middle.
      const double by = y + bh - (33 + 62) * s;
      k.sprite("pButton.png", dx + bw / 2 + 7 * s + 165 * s, by, s, s, 0,
               d.light ? Rgb::bytes(19, 165, 191) : Rgb::bytes(125, 101, 117));
      k.sprite("pButton.png", dx + bw / 2 - 7 * s - 165 * s, by, s, s, 0,
               d.light ? Rgb::bytes(97, 100, 116) : Rgb::bytes(235, 146, 51));
    }
    dx += bw + 40;
  }
  // Boards of every skin, tinted as the game colours them.
  // clang-format off
  struct Skin {
    // The three frames go to skinBoard as straight, corner and end, in that order, whatever digits
    // their names carry: onelinePath2 is the straight and onelinePath1 the end.
    const char* a;
    const char* b;
    const char* c;
    Rgb line, bg;
    int cornerTurn, endTurn;
    const char* back;
  } skins[] = {
      {"t45degree1.png", "t45degree2.png", "t45degree3.png", Rgb::bytes(234, 170, 48), Rgb::bytes(241, 236, 222), 0, 0, nullptr},
      {"t90degree1.png", "t90degree2.png", "t90degree3.png", Rgb::bytes(35, 162, 170), Rgb::bytes(228, 239, 240), 0, 0, nullptr},
      {"t90rails1.png", "t90rails2.png", "t90rails3.png", Rgb::bytes(171, 78, 117), Rgb::bytes(240, 228, 221), 0, 0, nullptr},
      {"tLoops1.png", "tLoops2.png", "tLoops3.png", Rgb::bytes(122, 88, 144), Rgb::bytes(234, 231, 215), 0, 0, nullptr},
      {"tLoopsRails1.png", "tLoopsRails2.png", "tLoopsRails3.png", Rgb::bytes(14, 221, 180), Rgb::bytes(41, 55, 52), 0, 0, nullptr},
      {"tPipes1.png", "tPipes2.png", "tPipes3.png", Rgb::bytes(183, 241, 28), Rgb::bytes(51, 57, 37), 0, 0, nullptr},
      {"tThinEdges1.png", "tThinEdges2.png", "tThinEdges3.png", Rgb::bytes(88, 88, 88), Rgb::bytes(238, 238, 238), 0, 0, nullptr},
      {"slideThePipe1.png", "slideThePipe2.png", "slideThePipe3.png", Rgb::bytes(27, 177, 214), Rgb::bytes(237, 240, 241), 90, 90, "slideThePipePiece.png"},
      {"dragMode1.png", "dragMode2.png", "dragMode4.png", Rgb::bytes(149, 129, 103), Rgb::bytes(246, 243, 239), 0, 90, nullptr},
      {"flow1.png", "flow2.png", "flow3.png", Rgb::bytes(248, 120, 64), Rgb::bytes(238, 236, 244), 0, 0, nullptr},
      {"onelinePath2.png", "onelinePath3.png", "onelinePath1.png", Rgb::bytes(37, 158, 203), Rgb::bytes(44, 60, 69), 0, 0, "onelineTileDark.png"},
      {"flow1_1.png", "flow2_1.png", "flow3_1.png", Rgb::bytes(238, 154, 22), Rgb::bytes(250, 244, 225), 0, 0, nullptr},
  };
  // clang-format on
  const double cell = 96;
  for (size_t i = 0; i < std::size(skins); ++i) {
    const auto& s = skins[i];
    const double x = 20 + (i % 6) * 395, y = 1040 + (i / 6) * 330;
    background(cr, x - 10, y - 10, 3 * cell + 20, 3 * cell + 20, s.bg);
    // Taken from the straight alone, so a skin's corner, end and overlay frames need the same
    // size. A frame 192 wide gets 0.5, one 160 wide 0.6.
    const double scale = cell / k.width(s.a);
    if (s.back) {
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
          k.sprite(s.back, x + (c + 0.5) * cell, y + (r + 0.5) * cell, cell / k.width(s.back), cell / k.width(s.back),
                   0, std::string(s.back).find("slide") != std::string::npos ? Rgb::bytes(93, 98, 103) : kWhite);
        }
      }
    }
    skinBoard(k, s.a, s.b, s.c, x, y, cell, s.line, scale, s.cornerTurn, s.endTurn);
    // The numbers 10 and 11 are positions in the skins table, so a row inserted above them shifts
    // these tests. Both skins have a second layer, laid over the first.
    if (i == 10)
      skinBoard(k, "onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition1.png", x, y, cell,
                Rgb::bytes(234, 234, 234), scale);
    if (i == 11) skinBoard(k, "flow1_2.png", "flow2_2.png", "flow3_2.png", x, y, cell, Rgb::bytes(229, 185, 31), scale);
  }
  // Button bar of the game scene (tinted faces and glyphs), and the tray slots.
  const char* glyphs[] = {"hLightOn.png", "hMenu.png", "hRestart.png", "hUndo.png", "hHint.png"};
  background(cr, 20, 1720, 960, 200, Rgb::bytes(241, 236, 222));
  for (int i = 0; i < 5; ++i) {
    const double x = 110 + i * 170, y = 1820;
    const Rgb face = i == 4 ? Rgb::bytes(57, 189, 175) : Rgb::bytes(118, 106, 105);
    // The shadow is the button face in black at 20 percent, 6 pixels lower, and has to be drawn
    // before the face that covers it.
    k.sprite("hButton.png", x, y + 6, 1, 1, 0, kBlack, 0.2);
    k.sprite("hButton.png", x, y, 1, 1, 0, face);
    k.sprite(glyphs[i], x, y, 1, 1, 0, Rgb::bytes(246, 243, 231));
  }
  background(cr, 1000, 1720, 960, 200, Rgb::bytes(66, 52, 57));
  for (int i = 0; i < 5; ++i) k.sprite("ddBright" + std::to_string(i + 1) + ".png", 1090 + i * 150, 1820);
  // Top bar and badges.
  background(cr, 20, 1950, 960, 300, Rgb::bytes(241, 236, 222));
  k.sprite("menuTopBarBright.png", 20, 1950, 960.0 / 16, 1, 0, Rgb::bytes(241, 236, 222), 1, 0, 0);
  k.sprite("levelBadgeBright.png", 500, 2090, 1, 1, 0, Rgb::bytes(255, 193, 96));
  // The anchor puts a point 35 percent across and 12 percent down the hand image on (300, 2150),
  // not its centre.
  k.sprite("tHand.png", 300, 2150, 1, 1, 0, kWhite, 1, 0.35465115, 0.1194);
  k.sprite("tHand2.png", 760, 2150, 1, 1, 0, kWhite, 1, 0.35465115, 0.1194);
  background(cr, 1000, 1950, 960, 300, Rgb::bytes(55, 51, 52));
  k.sprite("exitButton2.png", 1480, 2020, 0.8, 0.8);
  k.sprite("exitHeart.png", 1600, 2016, 1, 1);
  k.sprite("QuboAdBright.png", 2170, 1700, 0.4, 0.4);
  return out;
}

}  // namespace artgen
