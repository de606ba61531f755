#pragma once
// One finger (or the mouse) on the screen, in design points.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tl {

class Touch : public Ref {
 public:
  Touch(int id, const Vec2& location) : id_(id), start_(location), previous_(location), location_(location) {}

  int getID() const { return id_; }
  // Current position in design points (world space).
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  // Movement since the previous event.
  Vec2 getDelta() const { return location_ - previous_; }

  // Called by the input layer when the finger moves.
  void setLocation(const Vec2& location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 start_;
  Vec2 previous_;
  Vec2 location_;
};

}  // namespace tl
