/*
 * Turns shapes and colours into cairo calls and edits the pixels of image surfaces. The path
 * helpers append a closed outline to the current path, and the fill helpers add a colour and
 * consume that path. Blurring and tinting bypass cairo and change premultiplied pixels in memory,
 * so both flush the surface before reading and mark it dirty after writing.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen {

Rgb Rgb::bytes(int r, int g, int b, int a) { return {r / 255.0, g / 255.0, b / 255.0, a / 255.0}; }

Rgb Rgb::scaled(double f) const { return {std::min(1.0, r * f), std::min(1.0, g * f), std::min(1.0, b * f), a}; }

Rgb Rgb::mix(const Rgb& o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Surface makeSurface(int width, int height) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Context makeContext(cairo_surface_t* surface) {
  Context cr(cairo_create(surface));
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
  return cr;
}

void setColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

double degrees(double deg) { return deg * M_PI / 180.0; }

// The radius is limited to half the shorter side, so a 700 x 140 shape asked for radius 70 or more
// gets semicircular ends. cairo_arc supplies the straight edges by joining the current point to
// the next arc.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  double r = std::min({radius, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, degrees(-90), 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, degrees(90));
  cairo_arc(cr, x + r, y + h - r, r, degrees(90), degrees(180));
  cairo_arc(cr, x + r, y + r, r, degrees(180), degrees(270));
  cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double radius) {
  // Dropping the current point keeps a line from joining an earlier shape to this circle, so
  // several can share one fill.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double radius, int corners, double rotationDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < corners; ++i) {
    double a = degrees(-90 + rotationDeg + 360.0 * i / corners);
    cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  cairo_close_path(cr);
}

// Ten vertices 36 degrees apart alternate between the outer and inner radius; the -90 start points
// up because y grows downwards.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    double a = degrees(-90 + 36.0 * i);
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void fillCircle(cairo_t* cr, double cx, double cy, double radius, const Rgb& c) {
  circlePath(cr, cx, cy, radius);
  setColor(cr, c);
  cairo_fill(cr);
}

void fillRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& c) {
  roundedRect(cr, x, y, w, h, radius);
  setColor(cr, c);
  cairo_fill(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgb& c,
                cairo_line_cap_t cap) {
  // Restoring brings back the caller's width, cap and source, but cairo does not save the path, so
  // a pending path is lost here.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, cap);
  setColor(cr, c);
  cairo_stroke(cr);
  cairo_restore(cr);
}

namespace {

// One horizontal and one vertical box pass of half-width r over premultiplied ARGB32 pixels.
void boxPass(std::vector<uint32_t>& px, int w, int h, int r) {
  std::vector<uint32_t> tmp(px.size());
  auto pass = [&](const std::vector<uint32_t>& src, std::vector<uint32_t>& dst, bool horizontal) {
    int lines = horizontal ? h : w;
    int len = horizontal ? w : h;
    for (int line = 0; line < lines; ++line) {
      auto at = [&](int i) -> uint32_t {
        i = std::clamp(i, 0, len - 1);
        return horizontal ? src[line * w + i] : src[i * w + line];
      };
      // The running sum starts with the window around pixel 0. Positions outside count as
      // transparent, so shapes touching the border fade there.
      int sum[4] = {0, 0, 0, 0};
      for (int i = -r; i <= r; ++i) {
        uint32_t p = (i < 0 || i >= len) ? 0u : at(i);
        for (int c = 0; c < 4; ++c) sum[c] += static_cast<int>((p >> (8 * c)) & 0xff);
      }
      int n = 2 * r + 1;
      for (int i = 0; i < len; ++i) {
        uint32_t out = 0;
        // Adding n / 2 rounds to nearest. The mean cannot exceed 255, so no channel spills into
        // its neighbour, and treating all four alike keeps colour at or below alpha, as
        // premultiplied pixels require.
        for (int c = 0; c < 4; ++c) out |= static_cast<uint32_t>((sum[c] + n / 2) / n) << (8 * c);
        if (horizontal) {
          dst[line * w + i] = out;
        } else {
          dst[i * w + line] = out;
        }
        // Sliding the window swaps one pixel out and one in, so the cost per pixel does not grow
        // with r.
        int leave = i - r;
        int enter = i + r + 1;
        uint32_t pl = (leave < 0) ? 0u : at(leave);
        uint32_t pe = (enter >= len) ? 0u : at(enter);
        for (int c = 0; c < 4; ++c) {
          sum[c] += static_cast<int>((pe >> (8 * c)) & 0xff) - static_cast<int>((pl >> (8 * c)) & 0xff);
        }
      }
    }
  };
  pass(px, tmp, true);
  pass(tmp, px, false);
}

}  // namespace

void blur(cairo_surface_t* surface, double radius) {
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface);
  int h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    std::copy(row, row + w, px.begin() + static_cast<long>(y) * w);
  }
  // Radius 12 gives 12 / 3 * 1.7 = 6.8, rounded to 7: a window of 15 pixels, spreading up to 21
  // over three passes. The minimum of 1 means a radius of 0 still blurs.
  int r = std::max(1, static_cast<int>(std::lround(radius / 3.0 * 1.7)));
  for (int i = 0; i < 3; ++i) boxPass(px, w, h, r);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    std::copy(px.begin() + static_cast<long>(y) * w, px.begin() + static_cast<long>(y + 1) * w, row);
  }
  cairo_surface_mark_dirty(surface);
}

void tintSurface(cairo_surface_t* surface, const Rgb& c) {
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface);
  int h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  // The low byte of an ARGB32 word is blue, hence this order. c.a is ignored and the pixel's alpha
  // kept. Factors must lie in 0 to 1, or a product could pass 255 and run into the next channel.
  const double f[3] = {c.b, c.g, c.r};
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      uint32_t out = p & 0xff000000u;
      for (int ch = 0; ch < 3; ++ch) {
        double v = ((p >> (8 * ch)) & 0xff) * f[ch];
        out |= static_cast<uint32_t>(std::lround(v)) << (8 * ch);
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace artgen
