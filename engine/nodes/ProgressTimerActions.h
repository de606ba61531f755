#pragma once
// Actions on a ProgressTimer's percentage (on any other node they do nothing).
#include "engine/actions/Action.h"

namespace tl {

// From the timer's percentage when the action starts to `percentage`.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ProgressTo* clone() const override;

 protected:
  ProgressTo() = default;
  float from_ = 0.0f;
  float to_ = 0.0f;
};

// From `from` to `to`, whatever the timer showed before.
class ProgressFromTo : public ProgressTo {
 public:
  static ProgressFromTo* create(float duration, float from, float to);
  void startWithTarget(Node* target) override;
  ProgressFromTo* clone() const override;

 private:
  ProgressFromTo() = default;
  float start_ = 0.0f;
};

}  // namespace tl
