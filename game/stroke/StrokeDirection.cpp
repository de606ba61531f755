/*
 * Creates an auto-released record; a caller that keeps it must retain it.
 */
#include "game/stroke/StrokeDirection.h"

StrokeDirection* StrokeDirection::create() {
  auto* direction = new StrokeDirection();
  direction->autorelease();
  return direction;
}
