// The cross-promotion picture: a card advertising a cube puzzle, with room at the bottom for the game's two
// buttons (centred 115 points above the lower edge).
#include <cmath>

#include "tools/artgen/Families.h"

namespace artgen {

namespace {

constexpr int kW = 782;
constexpr int kH = 1000;

struct PromoTheme {
  Rgb card, header, footer, shadow;
};

// One isometric cube with its three visible faces.
void cube(cairo_t* cr, double cx, double cy, double s, const Rgb& c) {
  const double h = s * std::sqrt(3.0) / 2;
  auto face = [&](std::initializer_list<std::pair<double, double>> pts, const Rgb& col) {
    cairo_new_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, cx + p.first, cy + p.second);
    cairo_close_path(cr);
    setColor(cr, col);
    cairo_fill(cr);
  };
  face({{0, -s}, {h, -s / 2}, {0, 0}, {-h, -s / 2}}, c.mix(kWhite, 0.35));
  face({{-h, -s / 2}, {0, 0}, {0, s}, {-h, s / 2}}, c);
  face({{h, -s / 2}, {0, 0}, {0, s}, {h, s / 2}}, c.scaled(0.75));
}

void drawPromo(cairo_t* cr, const PromoTheme& t) {
  softShadow(cr, 14, 0.3, 0, 10, [](cairo_t* c) {
    roundedRect(c, 12, 12, kW - 24, kH - 36, 54);
    cairo_fill(c);
  });
  cairo_save(cr);
  roundedRect(cr, 12, 12, kW - 24, kH - 36, 54);
  cairo_clip_preserve(cr);
  setColor(cr, t.card);
  cairo_fill(cr);
  setColor(cr, t.header);
  cairo_rectangle(cr, 0, 0, kW, 640);
  cairo_fill(cr);
  // Soft rings behind the cubes.
  for (int i = 3; i >= 1; --i) fillCircle(cr, kW / 2.0, 330, 90.0 * i, kWhite.withAlpha(0.07));
  setColor(cr, t.footer);
  cairo_rectangle(cr, 0, kH - 230, kW, 230);
  cairo_fill(cr);
  cairo_restore(cr);
  // A stack of cubes: a pyramid of six in three colours.
  const Rgb colours[] = {Rgb::bytes(255, 147, 60), Rgb::bytes(19, 165, 191), Rgb::bytes(228, 78, 112)};
  const double s = 78, h = s * std::sqrt(3.0) / 2;
  const struct {
    double x, y;
    int c;
  } cubes[] = {{-2, 1, 0}, {0, 1, 1}, {2, 1, 2}, {-1, -0.5, 2}, {1, -0.5, 0}, {0, -2, 1}};
  for (const auto& k : cubes) cube(cr, kW / 2.0 + k.x * h, 380 + k.y * s, s, colours[k.c]);
  // Three dots under the picture, like the pages of a screenshot carousel.
  for (int i = -1; i <= 1; ++i) fillCircle(cr, kW / 2.0 + i * 34, 690, 10, i == 0 ? t.shadow : t.shadow.withAlpha(0.4));
}

}  // namespace

void addCrossPromoFrames(FrameList& out) {
  const PromoTheme bright{Rgb::bytes(248, 245, 236), Rgb::bytes(66, 67, 81), Rgb::bytes(236, 231, 217),
                          Rgb::bytes(120, 116, 110)};
  const PromoTheme dark{Rgb::bytes(60, 62, 72), Rgb::bytes(36, 38, 46), Rgb::bytes(52, 54, 63),
                        Rgb::bytes(200, 196, 188)};
  out.push_back(
      makeFrame("QuboAdBright.png", kW, kH, Sheet::CrossPromo, [bright](cairo_t* cr) { drawPromo(cr, bright); }));
  out.push_back(makeFrame("QuboAdDark.png", kW, kH, Sheet::CrossPromo, [dark](cairo_t* cr) { drawPromo(cr, dark); }));
}

}  // namespace artgen
