// The board side of a one-stroke map.
#include "game/stroke/StrokeMap.h"

void StrokeMap::onEnter() { tl::Layer::onEnter(); }

void StrokeMap::onExit() { tl::Layer::onExit(); }
