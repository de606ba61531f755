#include "game/scene/ButtonBarLayout.h"

#include <cmath>

ButtonBarPositions layoutButtonBar(float width, const ButtonBarVisibility& visible) {
  const int slots = (visible.light ? 2 : 1) + (visible.menu ? 1 : 0) + (visible.restart ? 1 : 0) +
                    (visible.undo ? 1 : 0) + (visible.back ? 1 : 0) + 1;
  const float step = std::floor(0.95f * width / static_cast<float>(slots));
  float x = step + 0.025f * width;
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
