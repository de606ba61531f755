/*
 * Draws a PNG with two small boards for each picture it is given, the start on the left and the
 * solved state on the right, under a one-line caption. writeContactSheet lays the pictures out in
 * a grid of panels and calls drawBoard twice for each. drawBoard paints a checkered board and then
 * the tiles, asking TileRules which sides a tile opens to and whether it is an end. Everything
 * goes through one cairo context, so a setting such as colour, line width or dash stays in force
 * until it is changed.
 */
#include "tools/levelgen/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "game/data/WorldTables.h"
#include "tools/levelgen/TileRules.h"

namespace levelgen {
namespace {

constexpr double kBoardBox = 200;  // each board is drawn into a square of this many pixels
constexpr double kGap = 16;
constexpr double kCaption = 26;
constexpr int kPerRow = 4;  // worlds per row of the sheet

struct Rgb {
  double r, g, b;
};

// Line colours by colour tag: the end codes, and grey for the neutral tag.
Rgb tagColour(int tag) {
  switch (tag) {
    case 2: return {0.16, 0.50, 0.90};
    case 3: return {0.95, 0.55, 0.12};
    case 15: return {0.25, 0.72, 0.30};
    case 17: return {0.80, 0.25, 0.62};
    default: return {0.55, 0.55, 0.58};
  }
}

void setColour(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Cells are square and sized by the longer side, and the shorter side is centred in the box. A
// board of 5 columns and 4 rows gets 40 pixel cells, so it fills the width and starts 20 pixels
// down.
void drawBoard(cairo_t* cr, const MapPicture& pic, const std::vector<PictureTile>& tiles, double x, double y,
               const TileRules& rules) {
  const double cell = kBoardBox / std::max(pic.cols, pic.rows);
  const double ox = x + (kBoardBox - cell * pic.cols) / 2, oy = y + (kBoardBox - cell * pic.rows) / 2;
  for (int r = 0; r < pic.rows; ++r)
    for (int c = 0; c < pic.cols; ++c) {
      cairo_set_source_rgb(cr, (c + r) % 2 ? 0.93 : 0.89, (c + r) % 2 ? 0.93 : 0.89, (c + r) % 2 ? 0.95 : 0.91);
      cairo_rectangle(cr, ox + c * cell, oy + r * cell, cell, cell);
      cairo_fill(cr);
    }
  for (const PictureTile& p : tiles) {
    const LevelTile& t = p.tile;
    const double cx = ox + (t.col + 0.5) * cell, cy = oy + (t.row + 0.5) * cell;
    if (p.hole) {
      const double dash[] = {cell * 0.08};
      cairo_set_dash(cr, dash, 1, 0);
      cairo_set_line_width(cr, std::max(1.0, cell * 0.04));
      cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
      cairo_rectangle(cr, cx - cell * 0.4, cy - cell * 0.4, cell * 0.8, cell * 0.8);
      cairo_stroke(cr);
      // The dash stays on the context, so without this reset the port lines of the following tiles
      // would be dashed too.
      cairo_set_dash(cr, nullptr, 0, 0);
      continue;
    }
    if (t.flagH && traitsOfGameType(pic.gameType).slide) {
      // Fixed slide tiles sit on a darker square.
      cairo_set_source_rgb(cr, 0.78, 0.78, 0.82);
      // Inset by one pixel on each side, so the checkered square stays visible as a thin border.
      cairo_rectangle(cr, cx - cell / 2 + 1, cy - cell / 2 + 1, cell - 2, cell - 2);
      cairo_fill(cr);
    }
    const Ports ports = rules.ports(t.tileID, t.dir);
    const int end = rules.endCode(t.tileID);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, cell * 0.22);
    // Sides run 0 right, 1 down, 2 left, 3 up, with y growing downwards. A negative port means no
    // opening on that side. On a tile that is not an end, the low bit of the port value picks
    // tags[0] or tags[1], so two separate lines on one tile can differ in colour.
    for (int s = 0; s < 4; ++s) {
      if (ports[s] < 0) continue;
      setColour(cr, end >= 0 ? tagColour(end) : tagColour(p.tags[ports[s] & 1]));
      const double ex = cx + (s == 0 ? 0.5 : (s == 2 ? -0.5 : 0)) * cell;
      const double ey = cy + (s == 1 ? 0.5 : (s == 3 ? -0.5 : 0)) * cell;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, ex, ey);
      cairo_stroke(cr);
    }
    // The disc comes after the lines so that it covers the point where they meet.
    if (end >= 0) {
      setColour(cr, tagColour(end));
      cairo_arc(cr, cx, cy, cell * 0.26, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_arc(cr, cx, cy, cell * 0.1, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
}

}  // namespace

bool writeContactSheet(const std::vector<MapPicture>& pictures, const std::string& path, std::string& error) {
  if (pictures.empty()) {
    error = "no maps to draw";
    return false;
  }
  // Rounds up, so a last row that is only partly filled still gets its space: 53 pictures need (53
  // + 3) / 4 = 14 rows.
  const int rowsOfWorlds = (static_cast<int>(pictures.size()) + kPerRow - 1) / kPerRow;
  // A panel is 448 by 258 pixels: two boards with a gap before, between and after them, and one
  // board plus caption with a gap above and below.
  const double panelW = 2 * kBoardBox + 3 * kGap, panelH = kBoardBox + kCaption + 2 * kGap;
  const int width = static_cast<int>(kPerRow * panelW), height = static_cast<int>(rowsOfWorlds * panelH);
  // Cairo keeps the first error on the object and turns later calls into no-ops, so the single
  // status check after writing also catches a surface that could not be created.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 15);
  for (size_t k = 0; k < pictures.size(); ++k) {
    const MapPicture& pic = pictures[k];
    // The row uses integer division before the cast: picture 5 lands in column 1, row 1, at x 448
    // and y 258.
    const double x = static_cast<double>(k % kPerRow) * panelW, y = static_cast<double>(k / kPerRow) * panelH;
    // Skips the first character of the world's name and reads the digits after it; the index
    // selects both the mode name and the tile rules.
    const int worldIndex = std::atoi(pic.world.c_str() + 1);
    const std::string caption = pic.world + " " + pic.map + "  type " + std::to_string(gameTypeNumber(pic.gameType)) +
                                "  " + (worldIndex >= 0 && worldIndex < kWorldCount ? modeNames[worldIndex] : "") +
                                "  " + std::to_string(pic.cols) + "x" + std::to_string(pic.rows) + "   start | solved";
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_move_to(cr, x + kGap, y + kGap + 14);
    cairo_show_text(cr, caption.c_str());
    const TileRules rules = TileRules::forWorld(worldIndex);
    drawBoard(cr, pic, pic.start, x + kGap, y + kGap + kCaption, rules);
    drawBoard(cr, pic, pic.solved, x + 2 * kGap + kBoardBox, y + kGap + kCaption, rules);
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace levelgen
