#pragma once
// Boxes drawn for the design width (dialogs, the consent box, the promotion picture) are wider than a narrow
// screen: they shrink to leave a small margin at both sides, and never grow.
#include <algorithm>
#include <initializer_list>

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

// After the screen changed its width: dialogs built around the centre are centred again, children of `parent`
// with one of `panelTags` move with the centre by `shift`, and all of them shrink to fit (one that is popping in
// keeps growing to the scale it started for).
inline void refitCentredBoxes(tl::Node& parent, std::initializer_list<tl::Node*> dialogs,
                              std::initializer_list<int> panelTags, float shift, const tl::Size& visible) {
  const auto refit = [&visible](tl::Node* box) {
    if (box->getNumberOfRunningActions() == 0)
      box->setScale(scaleToFitWidth(box->getContentSize().width, visible.width));
  };
  for (tl::Node* dialog : dialogs) {
    if (!dialog) continue;
    dialog->setPositionX(visible.width / 2);
    refit(dialog);
  }
  for (const int tag : panelTags) {
    for (tl::Node* child : parent.getChildren()) {
      if (child->getTag() != tag) continue;
      child->setPositionX(child->getPositionX() + shift);
      refit(child);
    }
  }
}
