#pragma once
// Colours of the tile model's own looks, from the current theme and colour scheme.
#include "engine/base/Color.h"

struct HintLookColors {
  tl::Color3B frame;
  tl::Color3B dots;
};

// The hinted tile's frame and corner dots: scheme slots 31 and 0, or line colours 10 and 11 in the slide worlds.
HintLookColors hintLookColors(int world);
