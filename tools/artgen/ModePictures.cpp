/*
 * Draws small board pictures of ten puzzle modes with cairo, each unsolved or solved, and supplies
 * the stroked digits and colour styles they use. drawModePicture paints the card and then calls
 * one function per mode, which takes its cell layout from boardGrid and paints from back to front,
 * so that later shapes cover the ends of earlier ones. Boards are fixed data in column and row
 * cells with y pointing down, and sizes are shares of the cell or picture, so a picture scales
 * with `size`. addModeIcons adds the solved pictures as frames whose callbacks call
 * drawModePicture.
 */
#include "tools/artgen/ModePictures.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/TileShapes.h"

namespace artgen {

namespace {

// ---- layout ---------------------------------------------------------------------------------------------------

struct Grid {
  // x0 and y0 are the board's top left corner, and the added 0.5 moves from a cell's corner to its
  // middle. With x0 = 36.4 and cell = 69, column 1 is centred at 139.9. The arguments are doubles
  // so that a caller can shift a cell by a fraction.
  double x0, y0, cell;
  double cx(double col) const { return x0 + (col + 0.5) * cell; }
  double cy(double row) const { return y0 + (row + 0.5) * cell; }
};

// A board of cols × rows cells centred in the picture, leaving `trayShare` of the height free below it.
Grid boardGrid(double size, int cols, int rows, double trayShare = 0) {
  const double margin = size * 0.13;
  const double availW = size - 2 * margin;
  const double availH = (size - 2 * margin) * (1 - trayShare);
  // The tighter of the two limits keeps cells square and the board inside the margins. For size
  // 100 and 3 × 3 cells the margin is 13 and a cell is 74 / 3, about 24.7; a tray share of 0.28
  // cuts the height to 53.28 and the cell to 17.76.
  const double cell = std::min(availW / cols, availH / rows);
  const double x0 = (size - cell * cols) / 2;
  // With a tray the board starts at the top margin, so that the freed height lies below it instead
  // of being split above and below.
  const double y0 = trayShare > 0 ? margin : (size - cell * rows) / 2;
  return {x0, y0, cell};
}

void card(cairo_t* cr, double size, const PictureStyle& st) {
  if (!st.card) return;
  const double inset = size * 0.03;
  roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.13);
  setColor(cr, st.cardColour);
  // The fill keeps the path so that the same outline can be stroked. Half the stroke, 0.006 of the
  // size, falls outside the path and still fits in the 0.03 inset.
  cairo_fill_preserve(cr);
  setColor(cr, st.cardEdge);
  cairo_set_line_width(cr, size * 0.012);
  cairo_stroke(cr);
}

// `inset` is the share of a cell taken off on each side, so the default of 0.04 leaves 0.08 of a
// cell between neighbouring backs.
void cellBack(cairo_t* cr, const Grid& g, int col, int row, const Rgb& c, double inset = 0.04) {
  fillRoundedRect(cr, g.x0 + col * g.cell + g.cell * inset, g.y0 + row * g.cell + g.cell * inset,
                  g.cell * (1 - 2 * inset), g.cell * (1 - 2 * inset), g.cell * 0.16, c);
}

void checker(cairo_t* cr, const Grid& g, int cols, int rows, const PictureStyle& st) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) cellBack(cr, g, c, r, (c + r) % 2 ? st.cellB : st.cellA);
  }
}

// One piece on the board; `shape` and `dir` are handed to drawShape as they are, and `col` and
// `row` count from the top left cell.
struct Tile {
  int col, row, shape, dir;
  int colour;  // -1 neutral, else an accent
};

// Negative values have to be caught first, as they would index before the array. Others wrap round
// the four accents, so 5 gives accents[1].
Rgb colourOf(const PictureStyle& st, int colour) { return colour < 0 ? st.neutral : st.accents[colour % 4]; }

void tiles(cairo_t* cr, const Grid& g, LineLook look, const std::vector<Tile>& ts, const PictureStyle& st,
           const Rgb& gap) {
  for (const auto& t : ts) {
    const Rgb c = colourOf(st, t.colour);
    // drawShape gets no position, so the origin is moved to the cell's top left corner. Without
    // the save and restore the shifts of successive tiles would add up.
    cairo_save(cr);
    cairo_translate(cr, g.x0 + t.col * g.cell, g.y0 + t.row * g.cell);
    drawShape(cr, look, t.shape, t.dir, g.cell, Ink{c, c.scaled(0.8)}, gap);
    cairo_restore(cr);
  }
}

// A line through cell centres with round ends and joins.
void polyline(cairo_t* cr, const Grid& g, const std::vector<std::pair<int, int>>& cells, double width, const Rgb& c) {
  // With the path emptied there is no current point, so the first cairo_line_to acts as a move and
  // the loop needs no special first step.
  cairo_new_path(cr);
  for (const auto& [col, row] : cells) cairo_line_to(cr, g.cx(col), g.cy(row));
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, c);
  cairo_stroke(cr);
}

// ---- modes ----------------------------------------------------------------------------------------------------

// A ring round a 3 × 3 board; `solved` false shows the same pieces turned out of place.
std::vector<Tile> ringTiles(bool solved, int colour) {
  // All eight `scrambled` values differ from their `dir`, so no piece of the unsolved ring already
  // stands right. The centre cell has no entry and stays empty.
  struct {
    int col, row, shape, dir, scrambled;
  } ring[] = {{0, 0, 8, 3, 1}, {1, 0, 1, 0, 1}, {2, 0, 8, 0, 2}, {0, 1, 1, 1, 0},
              {2, 1, 1, 1, 0}, {0, 2, 8, 2, 0}, {1, 2, 1, 0, 1}, {2, 2, 8, 1, 3}};
  std::vector<Tile> out;
  for (const auto& t : ring) out.push_back({t.col, t.row, t.shape, solved ? t.dir : t.scrambled, colour});
  return out;
}

void loops(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  Grid g = boardGrid(size, 3, 3);
  checker(cr, g, 3, 3, st);
  tiles(cr, g, LineLook::Round, ringTiles(solved, -1), st, st.cellA);
}

void colorLoops(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  // The top row is a line in accent 0 between two ends, and the two rows below are a closed loop
  // in accent 1. In the unsolved picture the middle tile and the bottom right corner already have
  // their solved turn; the other seven are turned away.
  Grid g = boardGrid(size, 3, 3);
  checker(cr, g, 3, 3, st);
  // clang-format off
  std::vector<Tile> ts = {
      {0, 0, 0, solved ? 3 : 0, 0}, {1, 0, 1, solved ? 0 : 1, 0}, {2, 0, 0, solved ? 1 : 2, 0},
      {0, 1, 8, solved ? 3 : 0, 1}, {1, 1, 1, 0, 1},              {2, 1, 8, solved ? 0 : 2, 1},
      {0, 2, 8, solved ? 2 : 3, 1}, {1, 2, 1, solved ? 0 : 1, 1}, {2, 2, 8, 1, 1},
  };
  // clang-format on
  tiles(cr, g, LineLook::Round, ts, st, st.cellA);
  // The fixed ends carry a dot of their colour.
  for (int col : {0, 2}) fillCircle(cr, g.cx(col), g.cy(0), g.cell * 0.2, st.accents[0]);
}

void pipeConnect(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  // Icons have no tray, so their board uses the full height.
  Grid g = boardGrid(size, 3, 3, st.icon ? 0 : 0.28);
  checker(cr, g, 3, 3, st);
  std::vector<Tile> ring = ringTiles(true, -1);
  std::vector<Tile> placed, loose;
  for (const auto& t : ring) {
    // Two ring pieces match, the top middle and the right middle one. The tray loop below reads
    // loose[0] and loose[1] on the strength of that, so a change here must keep the number of
    // holes equal to the number of slots. When solved, `loose` stays empty and is not read.
    const bool hole = (t.col == 1 && t.row == 0) || (t.col == 2 && t.row == 1);
    (hole && !solved ? loose : placed).push_back(t);
  }
  tiles(cr, g, LineLook::Drag, placed, st, st.cellA);
  if (st.icon) return;
  // The tray below the board: two slots, holding the missing pieces until they are placed.
  const double slot = g.cell * 0.78;
  // For size 100 the board ends at 66.3, and the slots run from 71.3 to 85.1, just above the
  // bottom margin at 87.
  const double y = g.y0 + 3 * g.cell + g.cell * 0.28;
  for (int i = 0; i < 2; ++i) {
    // The slots span -1.1 to -0.1 and 0.1 to 1.1 slot widths from the middle, which centres the
    // pair with a gap of 0.2.
    const double x = size / 2 + (i == 0 ? -1.1 : 0.1) * slot;
    fillRoundedRect(cr, x, y, slot, slot, slot * 0.2, st.faint);
    if (!solved) {
      cairo_save(cr);
      // A border of 0.1 on each side leaves the 0.8 of the slot that the piece is drawn at.
      cairo_translate(cr, x + slot * 0.1, y + slot * 0.1);
      const Tile& t = loose[static_cast<size_t>(i)];
      drawShape(cr, LineLook::Drag, t.shape, t.dir, slot * 0.8, Ink{st.neutral, st.neutral.scaled(0.8)}, st.faint);
      cairo_restore(cr);
    }
  }
}

void drawUpChevron(cairo_t* cr, double cx, double cy, double size, const Rgb& c) {
  cairo_new_path(cr);
  // y points down, so the tip is the point with the smaller y. The chevron is 0.8 of `size` wide
  // and 0.4 high, not counting the stroke's own width.
  cairo_move_to(cr, cx - size * 0.4, cy + size * 0.2);
  cairo_line_to(cr, cx, cy - size * 0.2);
  cairo_line_to(cr, cx + size * 0.4, cy + size * 0.2);
  cairo_set_line_width(cr, size * 0.22);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, c);
  cairo_stroke(cr);
}

void slide(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  Grid g = boardGrid(size, 3, 3);
  // Eight blocks share nine cells. The free cell is the centre (1, 1) before the move and (1, 2)
  // after it, since only the last block depends on `solved`.
  struct Block {
    int col, row, shape, dir;
    bool end;
  };
  // The straight block slides up into the gap between the two fixed ends.
  std::vector<Block> blocks = {
      {0, 0, 8, 3, false}, {1, 0, 1, 1, false}, {2, 0, 8, 0, false}, {0, 1, 0, 3, true},
      {2, 1, 0, 1, true},  {0, 2, 1, 0, false}, {2, 2, 8, 1, false}, {1, solved ? 1 : 2, 1, 0, false}};
  if (!solved) {
    // The gap the straight block slides up into.
    drawUpChevron(cr, g.cx(1), g.cy(1), g.cell * 0.5, st.faint);
  }
  for (const auto& b : blocks) {
    const Rgb face = b.end ? st.neutral : st.cellB;
    cellBack(cr, g, b.col, b.row, face, 0.05);
    // The middle row carries the line to be joined: its two ends are lit in both pictures, and the
    // straight block is lit once it has arrived between them.
    const bool lit = b.row == 1 && (solved || b.end);
    const Rgb line = lit ? st.accents[1] : (b.end ? st.cellA : st.faint);
    cairo_save(cr);
    cairo_translate(cr, g.x0 + b.col * g.cell, g.y0 + b.row * g.cell);
    drawShape(cr, LineLook::Slide, b.shape, b.dir, g.cell, Ink{line, line}, face);
    cairo_restore(cr);
  }
}

void colorFlow(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  Grid g = boardGrid(size, 4, 4);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) fillCircle(cr, g.cx(c), g.cy(r), g.cell * 0.1, st.faint);
  }
  // The three flows cover the 16 cells once each (4 + 9 + 3). Successive cells must be neighbours,
  // because polyline joins them with straight strokes.
  struct Flow {
    std::vector<std::pair<int, int>> cells;
    int colour;
  } flows[] = {{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0},
               {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}}, 1},
               {{{0, 2}, {1, 2}, {2, 2}}, 2}};
  for (const auto& f : flows) {
    const Rgb c = st.accents[f.colour];
    if (solved) polyline(cr, g, f.cells, g.cell * 0.34, c);
    // The ends are drawn after the line: their radius of 0.3 hides its round caps, which reach
    // only 0.17 from the centre. Unsolved, the ends are all that shows of a flow.
    for (const auto& end : {f.cells.front(), f.cells.back()})
      fillCircle(cr, g.cx(end.first), g.cy(end.second), g.cell * 0.3, c);
  }
}

void source(cairo_t* cr, const Grid& g, int col, int row, const Rgb& c, const char* number, const PictureStyle& st) {
  // The margin of 0.09 on each side and the width of 0.82 add up to one cell, so the badge shares
  // its centre with the number.
  fillRoundedRect(cr, g.x0 + (col + 0.09) * g.cell, g.y0 + (row + 0.09) * g.cell, g.cell * 0.82, g.cell * 0.82,
                  g.cell * 0.2, c);
  drawDigits(cr, number, g.cx(col), g.cy(row), g.cell * 0.42, st.digit);
}

void crossPath(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  Grid g = boardGrid(size, 3, 3);
  for (int j = 0; j <= 3; ++j) {
    // The first and last lines form the board's border and are drawn thicker than the inner ones.
    const double w = (j == 0 || j == 3) ? g.cell * 0.05 : g.cell * 0.03;
    strokeLine(cr, g.x0 + j * g.cell, g.y0, g.x0 + j * g.cell, g.y0 + 3 * g.cell, w, st.faint, CAIRO_LINE_CAP_SQUARE);
    strokeLine(cr, g.x0, g.y0 + j * g.cell, g.x0 + 3 * g.cell, g.y0 + j * g.cell, w, st.faint, CAIRO_LINE_CAP_SQUARE);
  }
  // Each source and its two branch cells make three cells, so the three sources fill the 3 × 3
  // board without overlap.
  struct Source {
    int col, row, colour;
    std::vector<std::pair<int, int>> branch;  // cells the solution covers, in order from the source
  } sources[] = {{0, 0, 0, {{1, 0}, {2, 0}}}, {2, 2, 1, {{1, 2}, {0, 2}}}, {1, 1, 2, {{0, 1}, {2, 1}}}};
  for (const auto& s : sources) {
    const Rgb c = st.accents[s.colour];
    if (solved) {
      for (const auto& cell : s.branch) {
        setColor(cr, c.withAlpha(0.25));
        cairo_rectangle(cr, g.x0 + cell.first * g.cell, g.y0 + cell.second * g.cell, g.cell, g.cell);
        cairo_fill(cr);
        // Each stroke starts at the source and not at the previous cell. That lets the centre
        // source reach both left and right; where a branch runs one way, the longer stroke simply
        // covers the shorter one.
        strokeLine(cr, g.cx(s.col), g.cy(s.row), g.cx(cell.first), g.cy(cell.second), g.cell * 0.22, c);
        fillCircle(cr, g.cx(cell.first), g.cy(cell.second), g.cell * 0.17, c);
      }
    }
  }
  // Solved, the game shows what is still missing: nothing.
  const char* number = solved && !st.icon ? "0" : "2";
  // The sources come last so that their badges cover the starts of the strokes.
  for (const auto& s : sources) source(cr, g, s.col, s.row, st.accents[s.colour], number, st);
}

void numberMaze(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  Grid g = boardGrid(size, 3, 3);
  checker(cr, g, 3, 3, st);
  // The path visits all nine cells, one neighbouring step at a time. The `index` values below
  // point into it, so the two lists must be changed together; index 5, for example, puts the "2"
  // on cell (0, 1).
  const std::vector<std::pair<int, int>> path = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1},
                                                 {0, 1}, {0, 2}, {1, 2}, {2, 2}};
  if (solved) polyline(cr, g, path, g.cell * 0.3, st.accents[0]);
  const struct {
    int index;
    const char* text;
  } numbers[] = {{0, "0"}, {2, "1"}, {5, "2"}, {8, "3"}};
  for (const auto& n : numbers) {
    const auto [col, row] = path[static_cast<size_t>(n.index)];
    // The solved badge is a darker shade of the line's accent, so that it still stands out on the
    // line.
    const Rgb badge = solved ? st.accents[0].scaled(0.85) : st.neutral;
    fillCircle(cr, g.cx(col), g.cy(row), g.cell * 0.3, badge);
    drawDigits(cr, n.text, g.cx(col), g.cy(row), g.cell * 0.34, st.digit);
  }
}

void oneLine(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  Grid g = boardGrid(size, 3, 3);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // The centre is the blocked cell: fainter, a little smaller, and left out of the path below,
      // which visits the other eight.
      if (r == 1 && c == 1) {
        cellBack(cr, g, c, r, st.faint, 0.08);
      } else {
        cellBack(cr, g, c, r, st.cellA);
      }
    }
  }
  const std::vector<std::pair<int, int>> path = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  const Rgb c = st.accents[1];
  if (solved) {
    polyline(cr, g, path, g.cell * 0.42, c);
    // A thin second stroke in the cell colour runs along the middle of the wide one. It must come
    // after it, or it would be painted over.
    polyline(cr, g, path, g.cell * 0.06, st.cellA);
  }
  // The start cell is marked in both pictures, with a disc over the line's end and a small ring
  // inside it.
  fillCircle(cr, g.cx(0), g.cy(0), g.cell * 0.29, c);
  circlePath(cr, g.cx(0), g.cy(0), g.cell * 0.11);
  cairo_set_line_width(cr, g.cell * 0.05);
  setColor(cr, st.cellA);
  cairo_stroke(cr);
}

void blocks(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  // The tray's share is kept when solved too, so the board has the same place and scale in both
  // pictures.
  Grid g = boardGrid(size, 3, 2, 0.36);
  // The board's outline: a dot per cell and lines between neighbouring cells.
  const Rgb outline = st.faint;
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      // The tests on `c` and `r` stop the lines at the last column and row, which have no further
      // neighbour.
      if (c < 2) strokeLine(cr, g.cx(c), g.cy(r), g.cx(c + 1), g.cy(r), g.cell * 0.12, outline);
      if (r < 1) strokeLine(cr, g.cx(c), g.cy(r), g.cx(c), g.cy(r + 1), g.cell * 0.12, outline);
    }
  }
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) fillCircle(cr, g.cx(c), g.cy(r), g.cell * 0.14, outline);
  }
  // The two pieces tile the 3 × 2 board exactly, three cells each. The elbow must come first
  // because drawPiece draws both arms from cells[0].
  struct Piece {
    std::vector<std::pair<int, int>> cells;  // in board cells, the first is the elbow
    int colour;
  } pieces[] = {{{{0, 0}, {1, 0}, {0, 1}}, 0}, {{{2, 1}, {2, 0}, {1, 1}}, 1}};
  // Draws translucent cell squares, then the arms, then a dot per cell on top. The grid `at`
  // decides place and scale, so the same piece data serves the board and the tray.
  auto drawPiece = [&](const Piece& p, const Grid& at, double dx, double dy) {
    const Rgb c = st.accents[p.colour];
    for (const auto& cell : p.cells) {
      fillRoundedRect(cr, at.x0 + (cell.first + dx + 0.06) * at.cell, at.y0 + (cell.second + dy + 0.06) * at.cell,
                      at.cell * 0.88, at.cell * 0.88, at.cell * 0.18, c.withAlpha(0.35));
    }
    for (size_t i = 1; i < p.cells.size(); ++i) {
      strokeLine(cr, at.cx(p.cells[0].first + dx), at.cy(p.cells[0].second + dy), at.cx(p.cells[i].first + dx),
                 at.cy(p.cells[i].second + dy), at.cell * 0.14, c);
    }
    for (const auto& cell : p.cells) fillCircle(cr, at.cx(cell.first + dx), at.cy(cell.second + dy), at.cell * 0.15, c);
  };
  if (solved) {
    for (const auto& p : pieces) drawPiece(p, g, 0, 0);
  } else {
    // Waiting in the tray below the board at a smaller scale.
    const Grid tray{0, g.y0 + 2 * g.cell + g.cell * 0.3, g.cell * 0.55};
    Grid left = tray, right = tray;
    // Measured in tray cells from the middle, the left piece spans -2.4 to -0.4. The right piece
    // uses columns 1 and 2, so its origin at -0.6 puts it at 0.4 to 2.4, the mirror image.
    left.x0 = size * 0.5 - tray.cell * 2.4;
    right.x0 = size * 0.5 - tray.cell * 0.6;
    drawPiece(pieces[0], left, 0, 0);
    drawPiece(pieces[1], right, -0.0, 0);
  }
}

void oneStroke(cairo_t* cr, double size, bool solved, const PictureStyle& st) {
  // The stroke starts at (0, 1) and ends at (2, 1), the two corners where three lines meet; a
  // single stroke that repeats no line has to start and end there.
  Grid g = boardGrid(size, 3, 3);
  // A house: roof, walls and a beam, drawable in one stroke.
  const std::vector<std::pair<double, double>> pts = {{0, 1}, {1, 0}, {2, 1}, {0, 1}, {0, 2.1}, {2, 2.1}, {2, 1}};
  auto at = [&](const std::pair<double, double>& p) {
    // Across, 0 to 2 maps to 0.6 to 2.4 cells, which centres the house in the three columns.
    return std::pair<double, double>{g.x0 + (p.first * 0.9 + 0.6) * g.cell, g.y0 + (p.second * 0.9 + 0.35) * g.cell};
  };
  cairo_new_path(cr);
  for (const auto& p : pts) {
    auto [x, y] = at(p);
    cairo_line_to(cr, x, y);
  }
  cairo_set_line_width(cr, g.cell * 0.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, solved ? st.accents[1] : st.faint);
  cairo_stroke(cr);
  // The dots go over the finished stroke. The two corners listed twice get the same dots twice, in
  // the same place.
  for (const auto& p : pts) {
    auto [x, y] = at(p);
    fillCircle(cr, x, y, g.cell * 0.24, st.accents[1].scaled(0.85));
    fillCircle(cr, x, y, g.cell * 0.15, solved ? st.accents[2] : st.accents[1]);
  }
}

// ---- digits ---------------------------------------------------------------------------------------------------

// Each digit in a box 0.6 wide and 1 high (y down).
void digitPath(cairo_t* cr, char d) {
  // Only adds to the current path, so the caller starts the path and strokes it. A character that
  // is not a digit adds nothing.
  switch (d) {
    case '0':
      // cairo keeps path points already transformed, so restoring before the stroke leaves an
      // ellipse with an even line width.
      cairo_save(cr);
      cairo_translate(cr, 0.3, 0.5);
      cairo_scale(cr, 0.26, 0.45);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      break;
    case '1':
      cairo_move_to(cr, 0.12, 0.2);
      cairo_line_to(cr, 0.34, 0.05);
      cairo_line_to(cr, 0.34, 0.95);
      break;
    case '2':
      // Angles run clockwise on screen as y points down. The arc ends at 385 degrees, to the lower
      // right, and the next line goes on from there to the foot.
      cairo_arc(cr, 0.3, 0.3, 0.24, degrees(195), degrees(385));
      cairo_line_to(cr, 0.05, 0.95);
      cairo_line_to(cr, 0.57, 0.95);
      break;
    case '3':
      cairo_arc(cr, 0.3, 0.28, 0.21, degrees(200), degrees(450));
      // Without a new sub-path cairo would draw a line from the end of the upper bowl to the start
      // of the lower one.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0.3, 0.71, 0.24, degrees(270), degrees(520));
      break;
    case '4':
      cairo_move_to(cr, 0.45, 0.95);
      cairo_line_to(cr, 0.45, 0.05);
      cairo_line_to(cr, 0.04, 0.66);
      cairo_line_to(cr, 0.58, 0.66);
      break;
    case '5':
      cairo_move_to(cr, 0.53, 0.05);
      cairo_line_to(cr, 0.13, 0.05);
      cairo_line_to(cr, 0.09, 0.45);
      // The arc starts at about (0.145, 0.459), so the joining line cairo adds from (0.09, 0.45)
      // is hardly more than a corner.
      cairo_arc(cr, 0.3, 0.68, 0.27, degrees(235), degrees(500));
      break;
    case '6':
      cairo_arc(cr, 0.3, 0.68, 0.26, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 0.5, 0.06);
      cairo_curve_to(cr, 0.2, 0.12, 0.05, 0.4, 0.05, 0.66);
      break;
    case '7':
      cairo_move_to(cr, 0.04, 0.05);
      cairo_line_to(cr, 0.56, 0.05);
      cairo_line_to(cr, 0.22, 0.95);
      break;
    case '8':
      cairo_arc(cr, 0.3, 0.27, 0.2, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0.3, 0.71, 0.24, 0, 2 * M_PI);
      break;
    case '9':
      cairo_arc(cr, 0.3, 0.32, 0.26, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, 0.56, 0.34);
      cairo_curve_to(cr, 0.56, 0.6, 0.4, 0.88, 0.1, 0.94);
      break;
    default: break;
  }
}

}  // namespace

void drawDigits(cairo_t* cr, const char* text, double cx, double cy, double height, const Rgb& colour) {
  const std::string s = text;
  // In units of the height, 0.72 is a digit's 0.6 box plus a gap of 0.12. A single digit at height
  // 20 is thus 12 wide and starts 6 to the left of cx.
  const double advance = 0.72;
  const double width = (s.size() - 1) * advance + 0.6;
  cairo_save(cr);
  cairo_translate(cr, cx - width * height / 2, cy - height / 2);
  // From here one unit is the full height, so the line width of 0.15 below is 15% of it at any
  // size.
  cairo_scale(cr, height, height);
  for (size_t i = 0; i < s.size(); ++i) {
    cairo_save(cr);
    cairo_translate(cr, i * advance, 0);
    cairo_new_path(cr);
    digitPath(cr, s[i]);
    // Restoring drops the shift but not the path, which is not part of cairo's saved state.
    cairo_restore(cr);
  }
  cairo_set_line_width(cr, 0.15);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, colour);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// `card` and `icon` keep their defaults. `digit` has to be readable on `neutral` and on the
// accents alike, since numberMaze puts numbers on a neutral badge when unsolved and on an accent
// when solved.
PictureStyle brightPictureStyle() {
  PictureStyle s;
  s.cardColour = Rgb::bytes(246, 242, 231);
  s.cardEdge = Rgb::bytes(222, 214, 194);
  s.cellA = Rgb::bytes(234, 228, 210);
  s.cellB = Rgb::bytes(228, 221, 200);
  s.neutral = Rgb::bytes(110, 104, 112);
  s.accents[0] = Rgb::bytes(238, 146, 32);
  s.accents[1] = Rgb::bytes(27, 177, 214);
  s.accents[2] = Rgb::bytes(228, 80, 130);
  s.accents[3] = Rgb::bytes(121, 190, 55);
  s.digit = kWhite;
  s.faint = Rgb::bytes(209, 201, 175);
  return s;
}

// Lightness is the other way round from the bright style: light neutral pieces on dark cells, and
// dark digits because the badges under them are light.
PictureStyle darkPictureStyle() {
  PictureStyle s;
  s.cardColour = Rgb::bytes(50, 54, 62);
  s.cardEdge = Rgb::bytes(36, 39, 45);
  s.cellA = Rgb::bytes(64, 72, 83);
  s.cellB = Rgb::bytes(60, 67, 78);
  s.neutral = Rgb::bytes(214, 210, 200);
  s.accents[0] = Rgb::bytes(251, 158, 27);
  s.accents[1] = Rgb::bytes(61, 181, 215);
  s.accents[2] = Rgb::bytes(240, 75, 141);
  s.accents[3] = Rgb::bytes(113, 208, 43);
  s.digit = Rgb::bytes(40, 44, 50);
  s.faint = Rgb::bytes(86, 96, 106);
  return s;
}

// Only the card and its edge differ from the bright style, so a change to that style's other
// colours shows up here too.
PictureStyle sharedPictureStyle() {
  PictureStyle s = brightPictureStyle();
  s.cardColour = Rgb::bytes(250, 244, 225);
  s.cardEdge = Rgb::bytes(206, 196, 170);
  return s;
}

// Shapes differ by opacity alone, as all accents are the same white and flows or sources cannot be
// told apart by colour. Digits are grey because they sit on white badges.
PictureStyle tintedPictureStyle() {
  PictureStyle s;
  s.card = true;
  s.cardColour = kWhite.withAlpha(0.14);
  s.cardEdge = kWhite.withAlpha(0.45);
  s.cellA = kWhite.withAlpha(0.12);
  s.cellB = kWhite.withAlpha(0.2);
  s.neutral = kWhite;
  for (auto& a : s.accents) a = kWhite;
  s.digit = Rgb::grey(0.3);
  s.faint = kWhite.withAlpha(0.4);
  return s;
}

void drawModePicture(cairo_t* cr, Mode mode, bool solved, double size, const PictureStyle& style) {
  card(cr, size, style);
  // There is no default case: a new Mode needs its own line here, or only its card is drawn.
  switch (mode) {
    case Mode::Loops: loops(cr, size, solved, style); break;
    case Mode::ColorLoops: colorLoops(cr, size, solved, style); break;
    case Mode::PipeConnect: pipeConnect(cr, size, solved, style); break;
    case Mode::ColorFlow: colorFlow(cr, size, solved, style); break;
    case Mode::CrossPath: crossPath(cr, size, solved, style); break;
    case Mode::NumberMaze: numberMaze(cr, size, solved, style); break;
    case Mode::Slide: slide(cr, size, solved, style); break;
    case Mode::OneLine: oneLine(cr, size, solved, style); break;
    case Mode::Blocks: blocks(cr, size, solved, style); break;
    case Mode::OneStroke: oneStroke(cr, size, solved, style); break;
  }
}

void addModeIcons(FrameList& out) {
  // White boards on the coloured page cards, each showing its mode solved.
  struct Icon {
    const char* name;
    Mode mode;
    Rgb colour;  // the mode's page colour, for single-colour lines
  } icons[] = {
      {"iLoops.png", Mode::Loops, Rgb::bytes(150, 172, 48)},
      {"iColorLoops.png", Mode::ColorLoops, Rgb::bytes(222, 150, 40)},
      {"iPipeConnect.png", Mode::PipeConnect, Rgb::bytes(160, 100, 176)},
      {"iColorFlow.png", Mode::ColorFlow, Rgb::bytes(30, 166, 171)},
      {"iCrossPath.png", Mode::CrossPath, Rgb::bytes(30, 160, 196)},
      {"iNumberMaze.png", Mode::NumberMaze, Rgb::bytes(214, 74, 120)},
      {"iSlide.png", Mode::Slide, Rgb::bytes(105, 116, 190)},
      {"iSingleline.png", Mode::OneLine, Rgb::bytes(190, 100, 62)},
      {"iBlocks.png", Mode::Blocks, Rgb::bytes(150, 156, 44)},
      {"iOneStroke.png", Mode::OneStroke, Rgb::bytes(8, 172, 136)},
  };
  for (const auto& icon : icons) {
    PictureStyle st = brightPictureStyle();
    st.cardColour = kWhite;
    // Full transparency hides the edge, which card still strokes.
    st.cardEdge = kWhite.withAlpha(0);
    st.cellA = Rgb::bytes(242, 240, 236);
    st.cellB = Rgb::bytes(234, 231, 226);
    // The page colour reaches only what is drawn in `neutral`, such as the loop and pipe pieces;
    // the multi-colour modes keep the bright accents.
    st.neutral = icon.colour;
    st.faint = Rgb::bytes(214, 210, 202);
    st.icon = true;
    const Mode mode = icon.mode;
    // `mode` and `st` are captured by value, so the callback does not depend on loop variables
    // that are gone when it runs later. The 280 passed to drawModePicture must match the frame's
    // size.
    out.push_back(makeFrame(icon.name, 280, 280, Sheet::B1,
                            [mode, st](cairo_t* cr) { drawModePicture(cr, mode, true, 280, st); }));
  }
}

}  // namespace artgen
