#pragma once
// A one-way segment of a one-stroke figure: the line may only be drawn from start to end.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class StrokeDirection : public tl::Ref {
 public:
  // A new record with all points at 0 (auto-released).
  static StrokeDirection* create();

  tl::Vec2 start;
  tl::Vec2 end;
  int oneWay = 0;  // the loader sets 1

 private:
  StrokeDirection() = default;
};
