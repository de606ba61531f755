#pragma once
// Small drawing vocabulary over cairo shared by every frame family: colours, rounded shapes, image surfaces and
// the soft blur used for shadows. Coordinates are cairo's: origin top-left, y down, angles clockwise.
#include <cairo.h>

#include <memory>

namespace artgen {

struct Rgb {
  double r = 1, g = 1, b = 1, a = 1;

  // A colour from 0..255 channel bytes.
  static Rgb bytes(int r, int g, int b, int a = 255);
  static Rgb grey(double level, double alpha = 1) { return {level, level, level, alpha}; }
  // Each channel multiplied by f (capped at 1); alpha kept.
  Rgb scaled(double f) const;
  // Linear blend towards o by t (0 = this, 1 = o).
  Rgb mix(const Rgb& o, double t) const;
  Rgb withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

inline const Rgb kWhite{1, 1, 1, 1};
inline const Rgb kBlack{0, 0, 0, 1};

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent ARGB32 image surface.
Surface makeSurface(int width, int height);
Context makeContext(cairo_surface_t* surface);

void setColor(cairo_t* cr, const Rgb& c);
double degrees(double deg);

// Path helpers (they add to the current path; the caller fills or strokes).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circlePath(cairo_t* cr, double cx, double cy, double radius);
// A regular polygon with `corners` corners, the first one pointing up.
void polygonPath(cairo_t* cr, double cx, double cy, double radius, int corners, double rotationDeg = 0);
// A five-pointed star, one point up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner);

void fillCircle(cairo_t* cr, double cx, double cy, double radius, const Rgb& c);
void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& c);
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& c,
                cairo_line_cap_t cap = CAIRO_LINE_CAP_ROUND);

// Blurs an ARGB32 surface in place (three box passes, close to a Gaussian of the given radius).
void blur(cairo_surface_t* surface, double radius);

// Paints a soft shadow of whatever `shape` draws (filled in black) under the current drawing: the shape is drawn
// with the current transform into a scratch surface the size of the target, blurred, and painted with the given
// alpha, offset by (dx, dy) in user space.
template <class Shape>
void softShadow(cairo_t* cr, double radius, double alpha, double dx, double dy, Shape shape);

// Multiplies every pixel of a surface by a colour, as a tinted sprite would look.
void tintSurface(cairo_surface_t* surface, const Rgb& c);

}  // namespace artgen

#include "tools/artgen/Canvas.inl"
