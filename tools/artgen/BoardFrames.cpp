// Cell backs, blocks, knots, dots and markers of the mode boards, the cross-path pieces and the drag tray's slot
// images. White where the board tints the sprite; real colours for the themed frames (Bright/Dark) and the
// untinted markers.
#include <cmath>

#include "tools/artgen/Families.h"
#include "tools/artgen/TileShapes.h"

namespace artgen {

namespace {

constexpr int kTile = 192;
constexpr int kSmallTile = 160;

FrameRecipe disc(const char* name, int diameter, Sheet sheet = Sheet::MapI1, Rgb colour = kWhite) {
  return makeFrame(name, diameter, diameter, sheet, [diameter, colour](cairo_t* cr) {
    fillCircle(cr, diameter / 2.0, diameter / 2.0, diameter / 2.0, colour);
  });
}

// A raised square block: a face over a slightly darker lip along its bottom edge.
void block(cairo_t* cr, double x, double y, double side, double radius, double lip, const Rgb& face, const Rgb& edge) {
  fillRoundedRect(cr, x, y, side, side, radius, edge);
  fillRoundedRect(cr, x, y, side, side - lip, radius, face);
}

// A stone: a raised block with a few worn spots.
void stone(cairo_t* cr, double size, double inset, const Rgb& face, const Rgb& edge, const Rgb& spot) {
  const double side = size - 2 * inset;
  block(cr, inset, inset, side, side * 0.2, side * 0.08, face, edge);
  const double u = side / 100.0;
  struct {
    double x, y, r;
  } spots[] = {{28, 30, 7}, {66, 24, 4.5}, {72, 62, 8}, {34, 68, 4}, {52, 46, 3}};
  for (const auto& s : spots) fillCircle(cr, inset + s.x * u, inset + s.y * u, s.r * u, spot);
}

void lock(cairo_t* cr, double size) {
  const double u = size / 72.0;
  cairo_save(cr);
  cairo_scale(cr, u, u);
  // Shackle, then body with a keyhole.
  cairo_new_path(cr);
  cairo_arc(cr, 36, 30, 15, degrees(180), degrees(360));
  cairo_set_line_width(cr, 8);
  setColor(cr, kWhite);
  cairo_stroke(cr);
  strokeLine(cr, 21, 30, 21, 38, 8, kWhite, CAIRO_LINE_CAP_BUTT);
  strokeLine(cr, 51, 30, 51, 38, 8, kWhite, CAIRO_LINE_CAP_BUTT);
  fillRoundedRect(cr, 12, 34, 48, 34, 8, kWhite);
  fillCircle(cr, 36, 47, 6, Rgb::grey(0.25));
  strokeLine(cr, 36, 48, 36, 58, 5, Rgb::grey(0.25));
  cairo_restore(cr);
}

// A tray slot: a rounded button face with the piece it holds drawn on it.
struct SlotTheme {
  Rgb face, lip, line;
};

void traySlot(cairo_t* cr, int size, int shape, int dir, const SlotTheme& t) {
  const double lip = 8;
  block(cr, 4, 4, size - 8, 24, lip, t.face, t.lip);
  const double inner = size * 0.78;
  cairo_save(cr);
  cairo_translate(cr, (size - inner) / 2, (size - inner - lip) / 2);
  drawShape(cr, LineLook::Drag, shape, dir, inner, Ink{t.line, t.line.mix(t.face, 0.35)}, t.face);
  cairo_restore(cr);
}

void addTraySlots(FrameList& out) {
  // Slot images as the tray shows them unturned: a straight, the corner right–down, the three-way right, down and
  // left, the crossing and the cross.
  struct Slot {
    int shape, dir;
  } slots[] = {{1, 0}, {8, 3}, {10, 3}, {14, 0}, {13, 0}};
  // The tray is dark in the light theme and light in the dark theme.
  const SlotTheme bright{Rgb::bytes(92, 78, 84), Rgb::bytes(54, 42, 47), Rgb::bytes(240, 230, 218)};
  const SlotTheme dark{Rgb::bytes(250, 248, 243), Rgb::bytes(200, 194, 184), Rgb::bytes(118, 102, 110)};
  for (int i = 0; i < 5; ++i) {
    for (bool light : {true, false}) {
      std::string name = std::string(light ? "ddBright" : "ddDark") + std::to_string(i + 1) + ".png";
      const Slot s = slots[i];
      const SlotTheme theme = light ? bright : dark;
      out.push_back(makeFrame(name, 140, 140, Sheet::MapI1,
                              [s, theme](cairo_t* cr) { traySlot(cr, 140, s.shape, s.dir, theme); }));
    }
  }
}

}  // namespace

void addBoardFrames(FrameList& out) {
  // The back of a sliding block (tinted by the board; also laid faintly under number-maze cells).
  out.push_back(makeFrame("slideThePipePiece.png", kTile, kTile, Sheet::MapI1,
                          [](cairo_t* cr) { block(cr, 5, 5, kTile - 10, 30, 10, kWhite, Rgb::grey(0.84)); }));
  // A cell laid by a hint in the line-drawing modes.
  out.push_back(makeFrame("block.png", 150, 150, Sheet::MapI1,
                          [](cairo_t* cr) { fillRoundedRect(cr, 0, 0, 150, 150, 30, kWhite); }));
  out.push_back(disc("flowCircleStart.png", 64));
  out.push_back(disc("flowCircleKnot.png", 48));
  out.push_back(disc("OneLineDotKnot.png", 40));
  out.push_back(disc("OneLineDotNumbers.png", 96));
  // Empty-cell dots of colour connect, shown untinted.
  out.push_back(disc("flowDotBright.png", 34, Sheet::MapI1, Rgb::bytes(222, 213, 188)));
  out.push_back(disc("flowDotDark.png", 34, Sheet::MapI1, Rgb::bytes(88, 84, 96)));
  // The frame under a colour-connect board, nine-sliced to the board size.
  out.push_back(makeFrame(
      "flowBoardScale9.png", 96, 96, Sheet::MapI1, [](cairo_t* cr) { fillRoundedRect(cr, 0, 0, 96, 96, 30, kWhite); },
      true));
  // One-line cells and stones, by theme.
  out.push_back(makeFrame("onelineTileBright.png", kSmallTile, kSmallTile, Sheet::MapI1, [](cairo_t* cr) {
    block(cr, 4, 4, kSmallTile - 8, 24, 7, Rgb::bytes(252, 250, 245), Rgb::bytes(222, 215, 199));
  }));
  out.push_back(makeFrame("onelineTileDark.png", kSmallTile, kSmallTile, Sheet::MapI1, [](cairo_t* cr) {
    block(cr, 4, 4, kSmallTile - 8, 24, 7, Rgb::bytes(60, 80, 92), Rgb::bytes(38, 52, 61));
  }));
  out.push_back(makeFrame("onelineStoneBright.png", kSmallTile, kSmallTile, Sheet::MapI1, [](cairo_t* cr) {
    stone(cr, kSmallTile, 10, Rgb::bytes(184, 176, 160), Rgb::bytes(150, 142, 127), Rgb::bytes(168, 160, 144));
  }));
  out.push_back(makeFrame("onelineStoneDark.png", kSmallTile, kSmallTile, Sheet::MapI1, [](cairo_t* cr) {
    stone(cr, kSmallTile, 10, Rgb::bytes(98, 114, 124), Rgb::bytes(70, 84, 93), Rgb::bytes(88, 103, 113));
  }));
  // Cross path: walls, sources (outer ring and inner face, both tinted), the branch line and the lock.
  out.push_back(makeFrame("crossStone.png", kSmallTile, kSmallTile, Sheet::MapI1, [](cairo_t* cr) {
    stone(cr, kSmallTile, 8, Rgb::bytes(158, 154, 147), Rgb::bytes(124, 120, 114), Rgb::bytes(145, 141, 134));
  }));
  out.push_back(makeFrame("cross0Border.png", kSmallTile, kSmallTile, Sheet::MapI1, [](cairo_t* cr) {
    fillRoundedRect(cr, 14, 14, kSmallTile - 28, kSmallTile - 28, 32, kWhite);
  }));
  out.push_back(makeFrame("cross0.png", kSmallTile, kSmallTile, Sheet::MapI1, [](cairo_t* cr) {
    fillRoundedRect(cr, 27, 27, kSmallTile - 54, kSmallTile - 54, 22, kWhite);
  }));
  // 160 long at the knot's scale of 0.75 and as high as the knot's 48 points divided by its 4/3 stretch.
  out.push_back(makeFrame(
      "cross2.png", 160, 36, Sheet::MapI1, [](cairo_t* cr) { fillRoundedRect(cr, 0, 0, 160, 36, 0, kWhite); }, true));
  out.push_back(makeFrame("crossSchloss.png", 72, 72, Sheet::MapI1, [](cairo_t* cr) { lock(cr, 72); }));
  // Blocks: the outline segment (centre to edge at the board's 0.75 stretch of a 180 cell) and its dot. The
  // segment is also stretched into hint frames, bands and grid lines, so it is a plain solid bar.
  out.push_back(makeFrame(
      "lineBlocksLine.png", 120, 24, Sheet::MapI1, [](cairo_t* cr) { fillRoundedRect(cr, 0, 0, 120, 24, 0, kWhite); },
      true));
  out.push_back(disc("lineBlocksDot.png", 52));
  addTraySlots(out);
}

}  // namespace artgen
