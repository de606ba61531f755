#include "tools/artgen/LineSkins.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

namespace {

enum class Corner { Arc, Square, Chamfer, Centre };
enum class End { Disc, Square, Octagon, RoundCap, Ring, Valve, Buffer, UTurn, Dot };

struct LineStyle {
  double cell;   // native cell size
  double width;  // stroke width of a solid line
  Corner corner;
  End end;
  double endSize = 0;  // radius (or half side) of the end mark
  double rails = 0;    // distance between rail centres; 0 for a solid line
  double railWidth = 0;
  bool flanges = false;  // couplings where the pipe meets a cell edge
  double stripe = 0;     // width of a centre stripe in the detail colour
};

constexpr double kBorder = 12;           // how much a border piece widens the line on each side
constexpr double kSleeperStep = 48;      // sleepers every 48 points, half a step from each cell edge
constexpr double kSleeperOverhang = 14;  // how much longer a sleeper is than the rails are wide
constexpr double kFlangeOverhang = 18;   // how much wider a coupling is than its pipe

LineStyle styleOf(LineLook look) {
  switch (look) {
    case LineLook::Chamfer: return {192, 46, Corner::Chamfer, End::Octagon, 44};
    case LineLook::Square: return {192, 46, Corner::Square, End::Square, 40};
    case LineLook::SquareRails: return {192, 0, Corner::Square, End::Buffer, 0, 54, 14};
    case LineLook::Round: return {192, 46, Corner::Arc, End::Disc, 44};
    case LineLook::RoundRails: return {192, 0, Corner::Arc, End::UTurn, 0, 54, 14};
    case LineLook::Pipe: return {192, 58, Corner::Arc, End::Valve, 46, 0, 0, true};
    case LineLook::Thin: return {192, 18, Corner::Centre, End::Ring, 30};
    case LineLook::Slide: return {192, 52, Corner::Arc, End::Disc, 42};
    case LineLook::Drag: return {192, 60, Corner::Arc, End::Valve, 48, 0, 0, false, 16};
    case LineLook::Flow: return {192, 56, Corner::Centre, End::RoundCap};
    case LineLook::OneLine: return {160, 68, Corner::Centre, End::RoundCap};
    case LineLook::OneLineOverlay: return {160, 10, Corner::Centre, End::Dot, 13};
    case LineLook::OneLineOverlayOpen: return {160, 10, Corner::Centre, End::Ring, 17};
    case LineLook::ColorFlow: return {160, 52, Corner::Centre, End::RoundCap};
    case LineLook::ColorFlowLayer: return {160, 20, Corner::Centre, End::RoundCap};
  }
  return {192, 46, Corner::Arc, End::Disc, 44};
}

// The centre line of a piece in a cell of side s (native units), always starting on a cell edge.
void centrePath(cairo_t* cr, const LineStyle& st, Piece piece) {
  const double s = st.cell;
  const double c = s / 2;
  cairo_new_path(cr);
  switch (piece) {
    case Piece::Straight:
      cairo_move_to(cr, 0, c);
      cairo_line_to(cr, s, c);
      break;
    case Piece::Corner:
      switch (st.corner) {
        case Corner::Arc:
          // A quarter circle about the bottom-left cell corner, from the middle of the bottom side to the middle
          // of the left side.
          cairo_arc_negative(cr, 0, s, c, 0, degrees(-90));
          break;
        case Corner::Square:
        case Corner::Centre:
          cairo_move_to(cr, c, s);
          cairo_line_to(cr, c, c);
          cairo_line_to(cr, 0, c);
          break;
        case Corner::Chamfer: {
          const double k = 0.21 * s;
          cairo_move_to(cr, c, s);
          cairo_line_to(cr, c, c + k);
          cairo_line_to(cr, c - k, c);
          cairo_line_to(cr, 0, c);
          break;
        }
      }
      break;
    case Piece::End:
      // A ring end keeps its middle open, so the line stops at the ring.
      cairo_move_to(cr, c, s);
      cairo_line_to(cr, c, st.end == End::Ring ? c + st.endSize : c);
      break;
  }
}

cairo_line_join_t joinOf(const LineStyle& st) {
  return (st.corner == Corner::Square || st.corner == Corner::Chamfer) ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND;
}

// The cap where a line ends inside the cell; at a cell edge any overhang falls outside the frame.
cairo_line_cap_t capOf(const LineStyle& st, Piece piece) {
  if (piece != Piece::End) return CAIRO_LINE_CAP_BUTT;
  switch (st.end) {
    case End::RoundCap:
    case End::UTurn:
    case End::Dot:
    case End::Ring: return CAIRO_LINE_CAP_ROUND;
    case End::Buffer: return CAIRO_LINE_CAP_SQUARE;
    default: return CAIRO_LINE_CAP_BUTT;
  }
}

struct PathPoint {
  double x, y, dx, dy;  // position and unit direction of travel
};

// Points along the current (flattened) path every `step`, the first `first` from its start.
std::vector<PathPoint> samplePath(cairo_t* cr, double first, double step) {
  std::vector<PathPoint> out;
  cairo_path_t* path = cairo_copy_path_flat(cr);
  double px = 0, py = 0, travelled = 0, next = first;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    if (d->header.type == CAIRO_PATH_MOVE_TO) {
      px = d[1].point.x;
      py = d[1].point.y;
    } else if (d->header.type == CAIRO_PATH_LINE_TO) {
      double x = d[1].point.x, y = d[1].point.y;
      double len = std::hypot(x - px, y - py);
      if (len > 0) {
        while (next <= travelled + len) {
          double t = (next - travelled) / len;
          out.push_back({px + (x - px) * t, py + (y - py) * t, (x - px) / len, (y - py) / len});
          next += step;
        }
      }
      travelled += len;
      px = x;
      py = y;
    }
  }
  cairo_path_destroy(path);
  return out;
}

// The start and end points of the current path with their outward directions.
std::vector<PathPoint> pathEnds(cairo_t* cr) {
  std::vector<PathPoint> pts;
  cairo_path_t* path = cairo_copy_path_flat(cr);
  std::vector<std::pair<double, double>> xy;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    if (d->header.type == CAIRO_PATH_MOVE_TO || d->header.type == CAIRO_PATH_LINE_TO) {
      xy.emplace_back(d[1].point.x, d[1].point.y);
    }
  }
  cairo_path_destroy(path);
  if (xy.size() < 2) return pts;
  auto dir = [](std::pair<double, double> a, std::pair<double, double> b) {
    double len = std::hypot(b.first - a.first, b.second - a.second);
    return std::pair<double, double>{(b.first - a.first) / len, (b.second - a.second) / len};
  };
  auto d0 = dir(xy[1], xy[0]);
  pts.push_back({xy[0].first, xy[0].second, d0.first, d0.second});
  auto d1 = dir(xy[xy.size() - 2], xy.back());
  pts.push_back({xy.back().first, xy.back().second, d1.first, d1.second});
  return pts;
}

bool onCellEdge(const PathPoint& p, double s) {
  const double e = 0.01;
  return p.x < e || p.y < e || p.x > s - e || p.y > s - e;
}

// A bar across the path at p: `along` long in the direction of travel, `across` wide.
void barAt(cairo_t* cr, const PathPoint& p, double along, double across, double shiftAlong = 0) {
  cairo_save(cr);
  cairo_translate(cr, p.x + p.dx * shiftAlong, p.y + p.dy * shiftAlong);
  cairo_rotate(cr, std::atan2(p.dy, p.dx));
  cairo_rectangle(cr, -along / 2, -across / 2, along, across);
  cairo_restore(cr);
}

void strokeCentre(cairo_t* cr, const LineStyle& st, Piece piece, double width, cairo_line_cap_t cap) {
  centrePath(cr, st, piece);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, cap);
  cairo_set_line_join(cr, joinOf(st));
  cairo_set_miter_limit(cr, 4);
  cairo_stroke(cr);
}

// The mark at the centre of an end piece, grown by `grow` for border pieces.
void endMark(cairo_t* cr, const LineStyle& st, double grow, const Ink& ink, bool border) {
  const double c = st.cell / 2;
  const double r = st.endSize + grow;
  setColor(cr, ink.main);
  switch (st.end) {
    case End::Disc:
    case End::Dot:
      circlePath(cr, c, c, r);
      cairo_fill(cr);
      break;
    case End::Square:
      roundedRect(cr, c - r, c - r, 2 * r, 2 * r, 6 + grow);
      cairo_fill(cr);
      break;
    case End::Octagon:
      polygonPath(cr, c, c, r / std::cos(M_PI / 8), 8, 22.5);
      cairo_fill(cr);
      break;
    case End::Ring:
      if (border) {
        circlePath(cr, c, c, r + st.width / 2);
        cairo_fill(cr);
      } else {
        circlePath(cr, c, c, r);
        cairo_set_line_width(cr, st.width * (st.width < 12 ? 0.7 : 1.0));
        cairo_stroke(cr);
      }
      break;
    case End::Valve:
      circlePath(cr, c, c, r);
      cairo_fill(cr);
      if (!border) {
        circlePath(cr, c, c, r * 0.5);
        setColor(cr, ink.detail);
        cairo_fill(cr);
      }
      break;
    case End::RoundCap:
    case End::Buffer:
    case End::UTurn: break;  // the line's own cap ends it
  }
}

void drawSolid(cairo_t* cr, const LineStyle& st, Piece piece, const Ink& ink, bool border) {
  const double grow = border ? kBorder : 0;
  setColor(cr, ink.main);
  strokeCentre(cr, st, piece, st.width + 2 * grow, capOf(st, piece));
  if (!border && st.stripe > 0) {
    setColor(cr, ink.detail);
    strokeCentre(cr, st, piece, st.stripe, capOf(st, piece));
  }
  if (piece == Piece::End) endMark(cr, st, grow, ink, border);
  if (!border && st.flanges) {
    centrePath(cr, st, piece);
    auto ends = pathEnds(cr);
    cairo_new_path(cr);
    for (const auto& p : ends) {
      if (onCellEdge(p, st.cell)) barAt(cr, p, 28, st.width + kFlangeOverhang);
    }
    setColor(cr, ink.detail);
    cairo_fill(cr);
  }
}

void drawRails(cairo_t* cr, const LineStyle& st, Piece piece, const Ink& ink, bool border) {
  const double band = st.rails + st.railWidth;
  const double sleeper = band + kSleeperOverhang;
  if (border) {
    setColor(cr, ink.main);
    strokeCentre(cr, st, piece, sleeper + 2 * kBorder, capOf(st, piece));
    return;
  }
  // Sleepers first, under the rails.
  centrePath(cr, st, piece);
  auto sleepers = samplePath(cr, kSleeperStep / 2, kSleeperStep);
  cairo_new_path(cr);
  const double c = st.cell / 2;
  const bool squareCorner = piece == Piece::Corner && st.corner == Corner::Square;
  for (const auto& p : sleepers) {
    // At a right-angled corner the sleepers of both legs would cross the other leg's rails; one diagonal sleeper
    // braces the corner instead.
    if (squareCorner && std::abs(p.x - c) < band / 2 + 8 && std::abs(p.y - c) < band / 2 + 8) continue;
    barAt(cr, p, 12, sleeper);
  }
  if (squareCorner) barAt(cr, {c, c, -std::sqrt(0.5), -std::sqrt(0.5)}, 12, sleeper * 1.1);
  setColor(cr, ink.detail);
  cairo_fill(cr);
  // Two rails: a wide stroke with the middle cut out, so they stay parallel through any corner.
  cairo_push_group(cr);
  setColor(cr, ink.main);
  strokeCentre(cr, st, piece, band, capOf(st, piece));
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);  // (CLEAR is unreliable on cairo's right-angle fast path)
  setColor(cr, kBlack);
  strokeCentre(cr, st, piece, st.rails - st.railWidth, capOf(st, piece));
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

// The region between a corner's centre line and the cell corner it turns about (the bottom-left one).
void innerSidePath(cairo_t* cr, const LineStyle& st) {
  centrePath(cr, st, Piece::Corner);
  cairo_line_to(cr, 0, st.cell);
  cairo_close_path(cr);
}

// A three-way lays the border corner between its two plain corners, over the first one: an outline on the outer
// side of the bend would cut across the first corner's arm where the two part. So the border corner is only the
// outline on the inner side, where the other corner never runs. It leaves out the line itself, which the second
// corner covers anyway: its anti-aliased edge would show as a faint seam across the first corner's arm.
void drawBorderCorner(cairo_t* cr, const LineStyle& st, const Ink& ink) {
  // The line's full breadth: rails out to their sleeper ends, a pipe out to its couplings.
  const double body =
      st.rails > 0 ? st.rails + st.railWidth + kSleeperOverhang : st.width + (st.flanges ? kFlangeOverhang : 0);
  if (st.corner == Corner::Arc) {
    // A quarter ring about the cell corner the arc turns about: cutting a stroke out of a wider one leaves faint
    // seams along a curve.
    const double s = st.cell, r = s / 2 - body / 2;
    cairo_new_path(cr);
    cairo_arc(cr, 0, s, r, degrees(-90), 0);
    cairo_arc_negative(cr, 0, s, r - kBorder, 0, degrees(-90));
    cairo_close_path(cr);
    setColor(cr, ink.main);
    cairo_fill(cr);
    return;
  }
  cairo_save(cr);
  innerSidePath(cr, st);
  cairo_clip(cr);
  cairo_push_group(cr);
  setColor(cr, ink.main);
  strokeCentre(cr, st, Piece::Corner, body + 2 * kBorder, CAIRO_LINE_CAP_BUTT);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  setColor(cr, kBlack);
  strokeCentre(cr, st, Piece::Corner, body, CAIRO_LINE_CAP_BUTT);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

double nativeCell(LineLook look) { return styleOf(look).cell; }

void drawLinePiece(cairo_t* cr, LineLook look, Piece piece, double cell, const Ink& ink, bool border) {
  const LineStyle st = styleOf(look);
  cairo_save(cr);
  cairo_scale(cr, cell / st.cell, cell / st.cell);
  cairo_rectangle(cr, 0, 0, st.cell, st.cell);
  cairo_clip(cr);
  if (border && piece == Piece::Corner) {
    drawBorderCorner(cr, st, ink);
  } else if (st.rails > 0) {
    drawRails(cr, st, piece, ink, border);
  } else {
    drawSolid(cr, st, piece, ink, border);
  }
  cairo_restore(cr);
}

}  // namespace artgen
