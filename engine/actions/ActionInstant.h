#pragma once
// Instant actions: they act on their first step (the frame after they were run, or when a sequence reaches them).
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace tl {

// Calls a function.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  void update(float t) override;
  CallFunc* clone() const override;

 private:
  CallFunc() = default;
  std::function<void()> function_;
};

// Calls a function with the target node.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> function);
  void update(float t) override;
  CallFuncN* clone() const override;

 private:
  CallFuncN() = default;
  std::function<void(Node*)> function_;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
  Show* clone() const override;

 private:
  Show() = default;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
  Hide* clone() const override;

 private:
  Hide() = default;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  void update(float t) override;
  ToggleVisibility* clone() const override;

 private:
  ToggleVisibility() = default;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  void update(float t) override;
  RemoveSelf* clone() const override;

 private:
  RemoveSelf() = default;
};

// Sets the position at once.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float t) override;
  Place* clone() const override;

 private:
  Place() = default;
  Vec2 position_;
};

}  // namespace tl
