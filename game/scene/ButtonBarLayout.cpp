#include "game/scene/ButtonBarLayout.h"

#include <cmath>

ButtonBarPositions layoutButtonBar(float width, const ButtonBarVisibility& visible, float minStep) {
  const int slots = (visible.light ? 2 : 1) + (visible.menu ? 1 : 0) + (visible.restart ? 1 : 0) +
                    (visible.undo ? 1 : 0) + (visible.back ? 1 : 0) + 1;
  float step = std::floor(0.95f * width / static_cast<float>(slots));
  float x = step + 0.025f * width;
  if (step < minStep) {
    // A narrow screen (a 20:9 phone is 768 points wide) would put the buttons closer than their own width and a
    // gap: they keep that step instead, and the row, light toggle to hint, is centred.
    const int buttons = slots - (visible.light ? 2 : 1);
    step = minStep;
    x = width / 2 - static_cast<float>(buttons) * step / 2;
  }
  ButtonBarPositions at;
  const auto place = [&](bool shown, float& slot) {
    if (!shown) return;
    slot = x;
    x += step;
  };
  place(visible.light, at.light);
  place(visible.menu, at.menu);
  place(visible.restart, at.restart);
  place(visible.undo, at.undo);
  place(visible.back, at.back);
  // The hint button sits a little left of its step so that it clears the screen edge.
  at.hint = x - 6.0f;
  return at;
}
