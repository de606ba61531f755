#pragma once
// The playing screen of the one-stroke mode (being built).
#include "engine/nodes/Layer.h"

class StrokeScene : public tl::Layer {
 public:
  // Called by the board on a win.
  void showLevelEnd();
};
