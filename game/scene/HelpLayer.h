#pragma once
// The help layer of the "i" button, shared by the game scene and the one-stroke scene: two pictures with an
// arrow between them and a few lines of coloured text that tell the rules of a mode, on a band across the
// screen; a tap anywhere closes it. Each scene picks its page; the game scene's pages are keyed by game type.
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "game/data/GameType.h"

namespace tl {
class Node;
}

// The text colours of the help layer.
enum class HelpInk { Normal, Highlight, Emphasis, Green };

struct HelpFragment {
  HelpInk ink;
  const char* text;
};

using HelpLine = std::vector<HelpFragment>;

// Which picture the pointing finger sits on.
enum class HelpFinger { None, First, Second };

struct HelpPage {
  const char* pictures[2];      // lights on
  const char* darkPictures[2];  // lights off; null when the same
  bool highlightTint;           // the pictures take the highlight colour instead of white
  HelpFinger finger;
  float fingerAt;  // height of the finger on its picture, as a part of the picture height
  std::vector<HelpLine> lines;
};

class HelpLayer {
 public:
  static constexpr int kTag = 9318;
  static constexpr int kZOrder = 190;

  // The game scene's page for a grid mode; the loop page explains every turning mode without its own.
  static const HelpPage& pageFor(GameType gameType);
  static tl::Color3B inkColor(HelpInk ink, bool lightsOn);

  // The layer (auto-released, not yet added) for a screen of `visible` size. The band sits at two thirds of
  // the height but its top stays below `bandCeiling` (a world Y; pass the screen height for no limit). A tap
  // anywhere runs `onClose`; the caller removes the layer there.
  static tl::Node* build(const HelpPage& page, const tl::Size& visible, bool lightsOn, float bandCeiling,
                         std::function<void()> onClose);
};
