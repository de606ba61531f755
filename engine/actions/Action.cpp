/*
 * Keeps the clock of timed actions: startWithTarget rewinds it, each step adds dt and hands update
 * a progress from 0 to 1, and the step that reaches the end passes exactly 1 and marks the action
 * done.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace tl {

// Time within this of the end counts as the end: 60 steps of 1/60 s finish a one-second action.
static constexpr double kEndEpsilon = 1e-5;

void Action::startWithTarget(Node* target) { target_ = target; }
void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
  // A negative or NaN duration becomes 0, and the first step then finishes the action.
  duration_ = duration > 0.0f ? duration : 0.0f;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
  done_ = false;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  float t = 1.0f;
  if (duration_ > 0.0f && elapsed_ + kEndEpsilon < duration_) {
    t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
  } else {
    done_ = true;
  }
  update(t);
}

bool ActionInterval::isDone() const { return done_; }

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1.0f);
}

}  // namespace tl
