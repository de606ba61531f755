/*
 * Wraps an interval action and feeds it a curved progress value: the wrapper takes the linear t,
 * passes it through the subclass's ease() and hands the result to the inner action's update().
 * Start and stop are forwarded as well, so the inner action follows the wrapper's life cycle. The
 * subclasses differ only in their curve and its parameter, and a cloned wrapper gets its own clone
 * of the inner action.
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/Easing.h"

namespace tl {

ActionEase::~ActionEase() { safeRelease(inner_); }

// Null is refused before the duration is read. The duration is copied once, here, so wrapper and
// inner action cover the same span.
bool ActionEase::initWithAction(ActionInterval* inner) {
  if (!inner) return false;
  retainAssign(inner_, inner);
  return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  // The check keeps stop() away from an inner action that currently has no target.
  if (inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}

// The curve may leave 0..1, as the elastic one does when it overshoots, and the value is passed on
// unclamped.
void ActionEase::update(float t) { inner_->update(ease(t)); }

// `curve` must be callable with t alone. Easings with a rate or period are written out below
// because they also store it and hand it to their clones.
#define TL_DEFINE_EASE(Name, curve)                                   \
  Name* Name::create(ActionInterval* inner) {                         \
    auto* action = new Name();                                        \
    return finishCreate(action, action->initWithAction(inner));       \
  }                                                                   \
  Name* Name::clone() const { return Name::create(inner_->clone()); } \
  float Name::ease(float t) const { return curve(t); }

TL_DEFINE_EASE(EaseExponentialIn, easing::exponentialIn)
TL_DEFINE_EASE(EaseExponentialOut, easing::exponentialOut)
TL_DEFINE_EASE(EaseExponentialInOut, easing::exponentialInOut)
TL_DEFINE_EASE(EaseBounceIn, easing::bounceIn)
TL_DEFINE_EASE(EaseBounceOut, easing::bounceOut)
TL_DEFINE_EASE(EaseSineIn, easing::sineIn)
TL_DEFINE_EASE(EaseSineOut, easing::sineOut)
TL_DEFINE_EASE(EaseSineInOut, easing::sineInOut)
TL_DEFINE_EASE(EaseBackOut, easing::backOut)
#undef TL_DEFINE_EASE

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
  auto* action = new EaseIn();
  const bool ok = action->initWithAction(inner);
  action->rate_ = rate;
  return finishCreate(action, ok);
}
EaseIn* EaseIn::clone() const { return EaseIn::create(inner_->clone(), rate_); }
float EaseIn::ease(float t) const { return easing::powerIn(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
  auto* action = new EaseOut();
  const bool ok = action->initWithAction(inner);
  action->rate_ = rate;
  return finishCreate(action, ok);
}
EaseOut* EaseOut::clone() const { return EaseOut::create(inner_->clone(), rate_); }
float EaseOut::ease(float t) const { return easing::powerOut(t, rate_); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
  auto* action = new EaseElasticOut();
  const bool ok = action->initWithAction(inner);
  action->period_ = period;
  return finishCreate(action, ok);
}
EaseElasticOut* EaseElasticOut::clone() const { return EaseElasticOut::create(inner_->clone(), period_); }
float EaseElasticOut::ease(float t) const { return easing::elasticOut(t, period_); }

}  // namespace tl
