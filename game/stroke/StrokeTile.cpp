/*
 * Creates path entries, blank or copied, and rounds their float coordinates to whole grid cells.
 */
#include "game/stroke/StrokeTile.h"

#include <cmath>

#include "engine/base/Create.h"

StrokeTile* StrokeTile::create() {
  auto* tile = new StrokeTile();
  return tl::finishCreate(tile, tile->init());
}

StrokeTile* StrokeTile::create(const StrokeTile* tile) {
  StrokeTile* copy = create();
  // Line kind, drawing flag and neighbours start afresh in the copy.
  if (copy && tile) copy->point = tile->point;
  return copy;
}

StrokePoint StrokeTile::gridPoint() const {
  return {static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y))};
}
