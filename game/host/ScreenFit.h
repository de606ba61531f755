#pragma once
// Boxes drawn for the design width (dialogs, the consent box, the promotion picture) are wider than a narrow
// screen: they shrink to leave a small margin at both sides, and never grow.
#include <algorithm>

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

// The scale at which something `width` points wide fits a screen `screenWidth` wide with `margin` of the screen
// width free at each side; 1 when it fits as it is.
inline float scaleToFitWidth(float width, float screenWidth, float margin = 0.02f) {
  if (!(width > 0.0f) || !(screenWidth > 0.0f)) return 1.0f;
  return std::min(1.0f, screenWidth * (1.0f - 2 * margin) / width);
}

// Centres `node` (anchor (0.5, 0.5), counted for positioning) on a screen of `visible` and scales it to fit.
inline void centreAndFit(tl::Node& node, const tl::Size& visible) {
  node.setPosition(visible.width / 2, visible.height / 2);
  node.setScale(scaleToFitWidth(node.getContentSize().width, visible.width));
}
