/*
 * Draws icons as vector shapes, and round buttons that carry one. drawGlyph moves and scales the
 * context, sets the colour as the source and hands over to one helper, which paints with that
 * source. Helpers whose icon has holes first build a white stencil in a cairo group, then paint
 * the colour through it. Helpers change line width, cap and join freely, because drawGlyph
 * restores the caller's state at the end.
 */
#include "tools/artgen/Glyphs.h"

#include <cmath>

namespace artgen {

namespace {

// Glyphs are drawn in a unit square from -0.5 to 0.5 around the centre.
constexpr double kStroke = 0.11;

// The width is in glyph units and is scaled with the context: 0.11 at a glyph size of 64 gives a
// line about 7 units wide. Stroking also clears the path, so the next shape starts fresh.
void stroke(cairo_t* cr, double width = kStroke) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width = kStroke) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  stroke(cr, width);
}

void sun(cairo_t* cr) {
  circlePath(cr, 0, 0, 0.19);
  cairo_fill(cr);
  for (int i = 0; i < 8; ++i) {
    double a = degrees(45.0 * i);
    line(cr, 0.3 * std::cos(a), 0.3 * std::sin(a), 0.42 * std::cos(a), 0.42 * std::sin(a), 0.09);
  }
}

// A crescent is one disc with a second cut out of it. DEST_OUT erases whatever lies below, so the
// cut happens inside a group; done directly, it would also punch through the button face. Popping
// the group restores the operator and the glyph colour, and the mask uses the group's alpha alone,
// so the white inside it never shows. The popped pattern belongs to the caller and must be
// destroyed.
void moon(cairo_t* cr) {
  cairo_push_group(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  circlePath(cr, -0.03, 0.02, 0.36);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  circlePath(cr, 0.17, -0.13, 0.29);
  cairo_fill(cr);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
}

void bulb(cairo_t* cr) {
  // Glass, neck and screw base.
  cairo_new_path(cr);
  // cairo_arc raises an end angle below the start by full turns, so this runs from 140 to 400
  // degrees: 260 degrees over the top, leaving the bottom open for the neck.
  cairo_arc(cr, 0, -0.1, 0.27, degrees(140), degrees(40));
  cairo_line_to(cr, 0.1, 0.2);
  cairo_line_to(cr, -0.1, 0.2);
  cairo_close_path(cr);
  cairo_fill(cr);
  line(cr, -0.11, 0.29, 0.11, 0.29, 0.08);
  line(cr, -0.07, 0.4, 0.07, 0.4, 0.08);
}

void grid(cairo_t* cr) {
  const double s = 0.33, g = 0.1;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      // The pieces start at -0.38 and 0.05 and the last ends at 0.38, which centres the grid on
      // the origin.
      roundedRect(cr, -s - g / 2 + i * (s + g), -s - g / 2 + j * (s + g), s, s, 0.08);
    }
  }
  cairo_fill(cr);
}

// The tip lies size ahead of (x, y) and the base 0.55 * size behind it. Path points are
// transformed as they are added, so restoring before the fill leaves the head in place. The path
// must be empty on entry, or the fill takes in the leftover too.
void arrowHead(cairo_t* cr, double x, double y, double angleDeg, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, degrees(angleDeg));
  cairo_move_to(cr, size, 0);
  cairo_line_to(cr, -size * 0.55, -size * 0.85);
  cairo_line_to(cr, -size * 0.55, size * 0.85);
  cairo_close_path(cr);
  cairo_restore(cr);
  cairo_fill(cr);
}

void restart(cairo_t* cr) {
  const double r = 0.29, cy = 0.03, start = -40, end = 240;
  cairo_new_path(cr);
  // The stroke ends 12 degrees early, at 228, so that its round cap stays behind the arrow head
  // placed at 240. The tangent there is 240 + 90 = 330 degrees, up and to the right.
  cairo_arc(cr, 0, cy, r, degrees(start), degrees(end - 12));
  stroke(cr);
  // The head at the end of the arc, pointing along the (clockwise) direction of travel.
  const double a = degrees(end);
  arrowHead(cr, r * std::cos(a), cy + r * std::sin(a), end + 90, 0.17);
}

void undo(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, -0.14, -0.16);
  cairo_line_to(cr, 0.08, -0.16);
  cairo_arc(cr, 0.08, 0.06, 0.22, degrees(-90), degrees(90));
  cairo_line_to(cr, -0.2, 0.28);
  stroke(cr);
  // The base of the head lies at about x = -0.17, so it overlaps the round cap of the shaft
  // starting at -0.14 and leaves no gap.
  arrowHead(cr, -0.26, -0.16, 180, 0.17);
}

void chevron(cairo_t* cr, bool right) {
  // Negating x mirrors the shape, so both directions share the same numbers.
  const double d = right ? 1 : -1;
  cairo_move_to(cr, -0.12 * d, -0.3);
  cairo_line_to(cr, 0.16 * d, 0);
  cairo_line_to(cr, -0.12 * d, 0.3);
  stroke(cr, 0.13);
}

void arrowRight(cairo_t* cr) {
  // The shaft ends at 0.1, inside the head that begins at 0.02, which hides its round cap.
  line(cr, -0.36, 0, 0.1, 0, 0.16);
  cairo_move_to(cr, 0.42, 0);
  cairo_line_to(cr, 0.02, -0.3);
  cairo_line_to(cr, 0.02, 0.3);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.06);
  // Keeping the path lets the same outline be stroked as well, which rounds the corners and grows
  // the head by 0.03 on every side.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void eye(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, -0.42, 0);
  cairo_curve_to(cr, -0.22, -0.3, 0.22, -0.3, 0.42, 0);
  cairo_curve_to(cr, 0.22, 0.3, -0.22, 0.3, -0.42, 0);
  cairo_close_path(cr);
  stroke(cr, 0.09);
  circlePath(cr, 0, 0, 0.12);
  cairo_fill(cr);
}

void closeX(cairo_t* cr) {
  line(cr, -0.22, -0.22, 0.22, 0.22, 0.12);
  line(cr, 0.22, -0.22, -0.22, 0.22, 0.12);
}

void gear(cairo_t* cr) {
  cairo_push_group(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  const int teeth = 8;
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    // Each tooth: outer flat, then down to the root circle.
    double a = degrees(360.0 * i / (teeth * 4) - 90);
    // Four points make one tooth, 11.25 degrees apart: two on the outer radius, two on the root.
    // Changing the points per tooth means changing this test and the loop bound together.
    double r = (i % 4 == 0 || i % 4 == 1) ? 0.42 : 0.31;
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  circlePath(cr, 0, 0, 0.13);
  cairo_fill(cr);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
}

// The three bars stand on one baseline, since top plus height is 0.36 for each: 0 + 0.36, -0.22 +
// 0.58 and 0.1 + 0.26. Move a top and its height must change with it.
void podium(cairo_t* cr) {
  roundedRect(cr, -0.4, 0.0, 0.24, 0.36, 0.05);
  roundedRect(cr, -0.12, -0.22, 0.24, 0.58, 0.05);
  roundedRect(cr, 0.16, 0.1, 0.24, 0.26, 0.05);
  cairo_fill(cr);
  starPath(cr, 0, -0.37, 0.1, 0.045);
  cairo_fill(cr);
}

void speaker(cairo_t* cr, bool on) {
  cairo_move_to(cr, -0.38, -0.12);
  cairo_line_to(cr, -0.22, -0.12);
  cairo_line_to(cr, 0.0, -0.32);
  cairo_line_to(cr, 0.0, 0.32);
  cairo_line_to(cr, -0.22, 0.12);
  cairo_line_to(cr, -0.38, 0.12);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.05);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  if (on) {
    // With a current point left over, cairo_arc would draw a line from it to the start of the
    // wave.
    cairo_new_path(cr);
    cairo_arc(cr, 0.02, 0, 0.17, degrees(-45), degrees(45));
    stroke(cr, 0.08);
    cairo_new_path(cr);
    cairo_arc(cr, 0.02, 0, 0.33, degrees(-45), degrees(45));
    stroke(cr, 0.08);
  } else {
    line(cr, 0.14, -0.12, 0.38, 0.12, 0.09);
    line(cr, 0.38, -0.12, 0.14, 0.12, 0.09);
  }
}

void gamepad(cairo_t* cr) {
  cairo_push_group(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  roundedRect(cr, -0.44, -0.22, 0.88, 0.44, 0.2);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  // Cross pad and two buttons cut out of the body.
  cairo_rectangle(cr, -0.3, -0.035, 0.2, 0.07);
  // Both bars are centred on (-0.2, 0) and filled as one path; under cairo's default winding rule
  // their overlap is cut out as well.
  cairo_rectangle(cr, -0.235, -0.1, 0.07, 0.2);
  cairo_fill(cr);
  circlePath(cr, 0.16, 0.05, 0.05);
  circlePath(cr, 0.27, -0.05, 0.05);
  cairo_fill(cr);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
}

void shield(cairo_t* cr) {
  cairo_push_group(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_move_to(cr, 0, -0.42);
  cairo_curve_to(cr, 0.14, -0.32, 0.26, -0.3, 0.36, -0.3);
  cairo_curve_to(cr, 0.36, 0.05, 0.26, 0.3, 0, 0.42);
  cairo_curve_to(cr, -0.26, 0.3, -0.36, 0.05, -0.36, -0.3);
  cairo_curve_to(cr, -0.26, -0.3, -0.14, -0.32, 0, -0.42);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_move_to(cr, -0.15, 0.0);
  cairo_line_to(cr, -0.03, 0.12);
  cairo_line_to(cr, 0.17, -0.1);
  // The operator is still DEST_OUT, so this stroke erases a tick from the shield.
  stroke(cr, 0.09);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
}

void document(cairo_t* cr) {
  cairo_push_group(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_move_to(cr, -0.28, -0.4);
  cairo_line_to(cr, 0.12, -0.4);
  cairo_line_to(cr, 0.3, -0.22);
  cairo_line_to(cr, 0.3, 0.4);
  cairo_line_to(cr, -0.28, 0.4);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.06);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  // These strokes erase text lines at y = -0.08, 0.07 and 0.22.
  for (int i = 0; i < 3; ++i) line(cr, -0.15, -0.08 + 0.15 * i, 0.17, -0.08 + 0.15 * i, 0.06);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
}

void heart(cairo_t* cr) {
  cairo_move_to(cr, 0, 0.4);
  cairo_curve_to(cr, -0.2, 0.24, -0.46, 0.05, -0.46, -0.14);
  cairo_curve_to(cr, -0.46, -0.34, -0.3, -0.44, -0.18, -0.44);
  cairo_curve_to(cr, -0.08, -0.44, -0.02, -0.38, 0, -0.3);
  cairo_curve_to(cr, 0.02, -0.38, 0.08, -0.44, 0.18, -0.44);
  cairo_curve_to(cr, 0.3, -0.44, 0.46, -0.34, 0.46, -0.14);
  cairo_curve_to(cr, 0.46, 0.05, 0.2, 0.24, 0, 0.4);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void star(cairo_t* cr) {
  // The lower points reach just 0.81 of the radius below the centre, so the star is shifted down
  // by 0.03 to look centred: it spans -0.47 to about 0.43 before the outline.
  starPath(cr, 0, 0.03, 0.5, 0.22);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 0.05);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

}  // namespace

// Translating before scaling keeps cx and cy in the caller's units. Any path the caller had
// pending is discarded, because the save does not cover it. The switch has no default, so a new
// Glyph value draws nothing until it gets a case here.
void drawGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double size, const Rgb& colour) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  cairo_new_path(cr);
  setColor(cr, colour);
  switch (glyph) {
    case Glyph::Sun: sun(cr); break;
    case Glyph::Moon: moon(cr); break;
    case Glyph::Bulb: bulb(cr); break;
    case Glyph::Grid: grid(cr); break;
    case Glyph::Restart: restart(cr); break;
    case Glyph::Undo: undo(cr); break;
    case Glyph::ChevronLeft: chevron(cr, false); break;
    case Glyph::ChevronRight: chevron(cr, true); break;
    case Glyph::ArrowRight: arrowRight(cr); break;
    case Glyph::Eye: eye(cr); break;
    case Glyph::Close: closeX(cr); break;
    case Glyph::Gear: gear(cr); break;
    case Glyph::Podium: podium(cr); break;
    case Glyph::SpeakerOn: speaker(cr, true); break;
    case Glyph::SpeakerOff: speaker(cr, false); break;
    case Glyph::Gamepad: gamepad(cr); break;
    case Glyph::Shield: shield(cr); break;
    case Glyph::Document: document(cr); break;
    case Glyph::Heart: heart(cr); break;
    case Glyph::Star: star(cr); break;
  }
  cairo_restore(cr);
}

FrameRecipe roundButtonFrame(const std::string& name, int size, const Rgb& face, Glyph glyph, Sheet sheet,
                             const Rgb& glyphColour) {
  // Captured by value because the recipe keeps this function and runs it after the arguments are
  // gone.
  return makeFrame(name, size, size, sheet, [size, face, glyph, glyphColour](cairo_t* cr) {
    const double c = size / 2.0, lip = size / 40.0;
    fillCircle(cr, c, c, c, face.scaled(0.8));
    // Raising the centre and shrinking the radius by the same lip keeps the tops of both discs
    // together. At size 104 the lip is 2.6, so the face ends at 98.8 and 5.2 of the darker disc
    // shows below.
    fillCircle(cr, c, c - lip, c - lip, face);
    drawGlyph(cr, glyph, c, c - lip, size * 0.5, glyphColour);
  });
}

}  // namespace artgen
