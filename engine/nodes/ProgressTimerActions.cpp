/*
 * Animates a ProgressTimer's percentage linearly between two values. Starting an action fixes
 * from_, and each update writes the interpolated value to the timer; the from-to variant inherits
 * that update and only replaces from_.
 */
#include "engine/nodes/ProgressTimerActions.h"

#include "engine/nodes/ProgressTimer.h"

namespace tl {

ProgressTo* ProgressTo::create(float duration, float percentage) {
  auto* action = new ProgressTo();
  action->to_ = percentage;
  return finishCreate(action, action->initWithDuration(duration));
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
  // Going from 20 to 80, t = 0.5 sets 50.
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  auto* action = new ProgressFromTo();
  action->start_ = from;
  action->to_ = to;
  return finishCreate(action, action->initWithDuration(duration));
}

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Must follow the base call, which sets from_ to the timer's current percentage.
  from_ = start_;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, start_, to_); }

}  // namespace tl
