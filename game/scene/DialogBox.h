#pragma once
// The one box every in-game question is built from (the game scene's and the one-stroke scene's): a frame of
// two side images around a stretched middle, a title, a content area for the caller and one or two buttons.
// The parts carry fixed tags, so tests and callers find them again.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/MenuItem.h"

namespace tl {
class Node;
}

class DialogBox {
 public:
  static constexpr int kDismissTag = 600;
  static constexpr int kConfirmTag = 601;
  static constexpr int kTitleTag = 602;
  static constexpr int kSideTag = 603;
  static constexpr int kMiddleTag = 604;
  static constexpr int kMenuTag = 605;
  static constexpr int kContentTag = 606;

  struct Spec {
    std::string title;
    std::string confirm;  // empty: no confirm button
    std::string dismiss;  // empty: no dismiss button
    tl::Size size;        // the middle's width and the content area
    std::string sideImage;
    std::string middleImage;
    tl::MenuItem::Callback confirmAction;  // none: no confirm button
    tl::MenuItem::Callback dismissAction;  // none: no dismiss button
  };

  // A box (auto-released, not yet added) centred on a screen of `visible` size and scaled to fit its width, in
  // the colours of a new box for the theme. Confirm sits right of dismiss when both are there.
  static tl::Node* create(const Spec& spec, const tl::Size& visible, bool lightsOn);
  // Recolours `dialog` for the theme and swaps its frame images (the middle keeps its stretched width); answers
  // its content node (null without a dialog).
  static tl::Node* recolor(tl::Node* dialog, const std::string& sideImage, const std::string& middleImage,
                           bool lightsOn);
  // The caller's content area of `dialog`, or null.
  static tl::Node* content(tl::Node* dialog);
  // Makes `dialog` visible and opens it from a flat line to its fitted scale (0.6 s, exponential ease-out).
  static void popIn(tl::Node* dialog, const tl::Size& visible);
};
