#pragma once
// One entry of a one-stroke solution path: its grid point and, once the board is built, what it knows about the
// segment that starts here and about the points next to it anywhere in the path.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"
#include "game/stroke/StrokeFigure.h"

class StrokeTile : public tl::Node {
 public:
  // Kinds of the segment from this entry to the next.
  static constexpr int kLineUnknown = 0;
  static constexpr int kLineDouble = 1;
  static constexpr int kLineSingle = 2;

  // A new tile at (0, 0) (auto-released).
  static StrokeTile* create();
  // A new tile carrying `tile`'s grid point (auto-released).
  static StrokeTile* create(const StrokeTile* tile);

  StrokePoint gridPoint() const;

  tl::Vec2 point;  // whole numbers stored as floats; y grows downward
  int lineKind = kLineUnknown;
  bool firstDrawing = false;
  // Every point directly before or after an occurrence of this point in the path, once per occurrence.
  std::vector<tl::Vec2> neighbours;

 private:
  StrokeTile() = default;
};
