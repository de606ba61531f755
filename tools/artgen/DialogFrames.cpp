// Dialog boxes: the game lays an end cap, a middle stretched to the requested width and the cap mirrored side by
// side. Boxes are dark in the light theme and light in the dark theme, with a header band behind the title (the
// title sits 69 points below the top) and a thin accent line under it. The level-end panel and the level-up dialog
// write their titles white in both themes, so their dark-theme band is dark as well.
#include "tools/artgen/Families.h"
#include "tools/artgen/Panels.h"

namespace artgen {

namespace {

constexpr int kCap = 100;
constexpr int kMiddle = 16;

struct DialogTheme {
  Rgb body, header, accent;
  double shadow;  // opacity of the drop shadow
};

const DialogTheme kBright{Rgb::bytes(78, 79, 93), Rgb::bytes(66, 67, 81), {}, 0.35};
const DialogTheme kDark{Rgb::bytes(236, 232, 221), Rgb::bytes(226, 218, 202), {}, 0.22};
const Rgb kDarkBandUnderWhiteTitle = Rgb::bytes(96, 88, 94);

struct Dialog {
  const char* stem;  // "pUseHint" → "pUseHintBright1.png" ...
  int height;
  int header;  // height of the title band
  Rgb brightAccent, darkAccent;
  bool whiteTitle = false;  // the game writes the title white in the dark theme too
};

void drawDialog(cairo_t* cr, double w, double h, int header, const DialogTheme& t) {
  const double inset = 8, bottom = 18, radius = 46;
  auto card = [=](cairo_t* c) { roundedRect(c, inset, inset, w - 2 * inset, h - inset - bottom, radius); };
  softShadow(cr, 12, t.shadow, 0, 8, [&](cairo_t* c) {
    card(c);
    cairo_fill(c);
  });
  card(cr);
  setColor(cr, t.body);
  cairo_fill(cr);
  // Header band, clipped to the card so it follows the rounded top corners.
  cairo_save(cr);
  card(cr);
  cairo_clip(cr);
  setColor(cr, t.header);
  cairo_rectangle(cr, 0, 0, w, inset + header);
  cairo_fill(cr);
  setColor(cr, t.accent);
  cairo_rectangle(cr, 0, inset + header, w, 5);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void addDialogFrames(FrameList& out) {
  const Dialog dialogs[] = {
      {"pUseHint", 470, 130, Rgb::bytes(255, 192, 92), Rgb::bytes(14, 175, 221)},
      {"pLevelUp", 470, 130, Rgb::bytes(19, 165, 191), Rgb::bytes(14, 175, 221), true},
      {"pRateSkip", 640, 130, Rgb::bytes(255, 147, 60), Rgb::bytes(30, 157, 216)},
      {"pLevelEnd", 600, 212, Rgb::bytes(19, 165, 191), Rgb::bytes(14, 175, 221), true},
      {"pConsent", 960, 132, Rgb::bytes(255, 170, 59), Rgb::bytes(30, 174, 221)},
  };
  for (const auto& d : dialogs) {
    for (bool light : {true, false}) {
      DialogTheme theme = light ? kBright : kDark;
      theme.accent = light ? d.brightAccent : d.darkAccent;
      if (!light && d.whiteTitle) theme.header = kDarkBandUnderWhiteTitle;
      const std::string base = std::string(d.stem) + (light ? "Bright" : "Dark");
      const int header = d.header;
      addPanelFrames(out, base + "1.png", base + "2.png", kCap, kMiddle, d.height, Sheet::B0,
                     [theme, header](cairo_t* cr, double w, double h) { drawDialog(cr, w, h, header, theme); });
    }
  }
}

}  // namespace artgen
