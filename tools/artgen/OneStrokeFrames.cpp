// The one-stroke board: dots (an outer ring and a centre, both tinted), the line the board stretches along
// each segment, and the arrows of one-way lines with their shadow.
#include "tools/artgen/Families.h"

namespace artgen {

namespace {

// The arrow as the board shows it unturned: pointing down the screen (the board turns it by the line's angle
// less 90 degrees).
void arrowDown(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2, h - 6);
  cairo_line_to(cr, w - 6, 14);
  cairo_line_to(cr, w / 2, 26);
  cairo_line_to(cr, 6, 14);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 8);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

}  // namespace

void addOneStrokeFrames(FrameList& out) {
  // The line is one point long and stretched to each segment's length; 32 high, centred on the segment.
  out.push_back(makeFrame(
      "DotConnectLine.png", 1, 32, Sheet::MapI1,
      [](cairo_t* cr) {
        setColor(cr, kWhite);
        cairo_rectangle(cr, 0, 0, 1, 32);
        cairo_fill(cr);
      },
      true));
  // The dot's outer ring: its centre child sits at (41, 45), 4 points above the ring's own centre, so the dot
  // looks raised; the board lowers the whole dot by 4 points.
  out.push_back(makeFrame("DotConnectDotBelow.png", 82, 86, Sheet::MapI1,
                          [](cairo_t* cr) { fillCircle(cr, 41, 45, 41, kWhite); }));
  out.push_back(
      makeFrame("DotConnectDotTop.png", 56, 56, Sheet::MapI1, [](cairo_t* cr) { fillCircle(cr, 28, 28, 28, kWhite); }));
  out.push_back(makeFrame("DotConnectArrow4.png", 60, 60, Sheet::MapI1, [](cairo_t* cr) {
    setColor(cr, kWhite);
    arrowDown(cr, 60, 60);
  }));
  out.push_back(makeFrame("DotConnectArrowShadow.png", 60, 60, Sheet::MapI1, [](cairo_t* cr) {
    setColor(cr, kBlack);
    arrowDown(cr, 60, 60);
  }));
}

}  // namespace artgen
