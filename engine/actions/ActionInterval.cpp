/*
 * Animates node properties by turning a progress value t into a position, rotation, scale,
 * opacity, color or visibility. create() stores the settings, startWithTarget() records the node's
 * current state, and update() computes the new value from that record and t. It must therefore run
 * after startWithTarget(), and since it never builds on the previous frame's result, rounding
 * errors do not pile up. Clones are made from the settings alone, so they carry over no progress
 * or recorded state.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Node.h"

namespace tl {

namespace {
// The difference is taken as a signed int so that fading downwards works: from 200 to 100 at t =
// 0.25 gives 200 - 25 = 175. For t within 0..1 the result lies between the two ends and so fits a
// byte.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
  return static_cast<std::uint8_t>(std::lround(from + (static_cast<int>(to) - from) * t));
}
// Clamps before narrowing, since a plain cast would wrap around: 250 + 20 stops at 255 and 10 - 30
// stops at 0.
std::uint8_t addClamped(std::uint8_t from, float delta) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(from + delta), 0L, 255L));
}
}  // namespace

// --- Move ------------------------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* action = new MoveBy();
  action->delta_ = delta;
  return finishCreate(action, action->initWithDuration(duration));
}
MoveBy* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}
// Writes an absolute position based on start_, so a change made to the node's position by other
// code while this runs is overwritten at the next update.
void MoveBy::update(float t) {
  if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* action = new MoveTo();
  action->end_ = position;
  return finishCreate(action, action->initWithDuration(duration));
}
// Passes on end_ and not delta_, which is only known once the action has started.
MoveTo* MoveTo::clone() const { return MoveTo::create(duration_, end_); }
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Needs start_, which the base call has just recorded. It is worked out again at each start, so
  // a second run from the end point has a zero delta and the node stays put.
  delta_ = end_ - start_;
}

// --- Jump ------------------------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  auto* action = new JumpBy();
  action->delta_ = delta;
  action->height_ = height;
  // At least one hop, so zero or negative counts act like a single jump.
  action->jumps_ = std::max(1, jumps);
  return finishCreate(action, action->initWithDuration(duration));
}
JumpBy* JumpBy::clone() const { return JumpBy::create(duration_, delta_, height_, jumps_); }
void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}
void JumpBy::update(float t) {
  if (!target_) return;
  // Each hop is a parabola that peaks at `height_` halfway through it.
  float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // From t = 1 on the lift is zero, so the node lands on the straight path whatever rounding
  // fmod() leaves behind.
  if (t >= 1.0f) hop = 0.0f;
  // The factor 4 scales the peak of hop * (1 - hop), which is 0.25, up to 1. With two jumps, t =
  // 0.25 gives hop = 0.5 and the full height; t = 0.5 gives hop = 0, back on the ground. The lift
  // is added to y on top of the steady movement.
  const float lift = height_ * 4.0f * hop * (1.0f - hop);
  target_->setPosition(start_ + Vec2(delta_.x * t, delta_.y * t + lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  auto* action = new JumpTo();
  action->end_ = position;
  action->height_ = height;
  action->jumps_ = std::max(1, jumps);
  return finishCreate(action, action->initWithDuration(duration));
}
JumpTo* JumpTo::clone() const { return JumpTo::create(duration_, end_, height_, jumps_); }
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  // Turns the absolute goal into the relative delta that JumpBy::update works with; start_ must be
  // recorded first.
  delta_ = end_ - start_;
}

// --- Rotate ----------------------------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
  auto* action = new RotateTo();
  action->end_ = degrees;
  return finishCreate(action, action->initWithDuration(duration));
}
RotateTo* RotateTo::clone() const { return RotateTo::create(duration_, end_); }
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Drops whole turns, so a node at 725 degrees starts from 5. The first update then writes the
  // reduced angle, which looks the same.
  start_ = std::fmod(target->getRotation(), 360.0f);
  // Leaves a difference between -360 and 360, which the next two lines fold into -180..180. From
  // 350 to 10 the difference is -340, which becomes +20, so the node turns on to 370 and does not
  // go back through 340 degrees.
  delta_ = std::fmod(end_ - start_, 360.0f);
  if (delta_ > 180.0f) delta_ -= 360.0f;
  if (delta_ < -180.0f) delta_ += 360.0f;
}
void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* action = new RotateBy();
  action->delta_ = degrees;
  return finishCreate(action, action->initWithDuration(duration));
}
RotateBy* RotateBy::clone() const { return RotateBy::create(duration_, delta_); }
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}
// Unlike RotateTo, the angle is not reduced, so a delta of 720 makes two full turns.
void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- Scale -----------------------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleTo();
  action->endX_ = scaleX;
  action->endY_ = scaleY;
  return finishCreate(action, action->initWithDuration(duration));
}
ScaleTo* ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  // The two axes are handled separately, so a node with uneven scale reaches both goals at the
  // same time.
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}
void ScaleTo::update(float t) {
  if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleBy();
  action->endX_ = scaleX;  // factors until the action starts
  action->endY_ = scaleY;
  return finishCreate(action, action->initWithDuration(duration));
}
ScaleBy* ScaleBy::clone() const { return ScaleBy::create(duration_, endX_, endY_); }
// Calls ActionInterval directly, since ScaleTo::startWithTarget would take the factors for
// absolute goals. ScaleTo::update is inherited and only needs the start and delta values set here.
void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  // A scale of 2 with a factor of 1.5 gives 2 * 1.5 - 2 = 1, so the node ends at 3. endX_ and
  // endY_ stay factors, which lets a later start or clone() use them again.
  deltaX_ = startX_ * endX_ - startX_;
  deltaY_ = startY_ * endY_ - startY_;
}

// --- Fade and tint ---------------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  auto* action = new FadeTo();
  action->to_ = opacity;
  return finishCreate(action, action->initWithDuration(duration));
}
FadeTo* FadeTo::clone() const { return FadeTo::create(duration_, to_); }
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Fading begins at the present opacity, so FadeIn on a node that is already opaque changes
  // nothing.
  from_ = target->getOpacity();
}
void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
  auto* action = new FadeIn();
  // Only the goal is set here; start and update come from FadeTo.
  action->to_ = 255;
  return finishCreate(action, action->initWithDuration(duration));
}
FadeIn* FadeIn::clone() const { return FadeIn::create(duration_); }

FadeOut* FadeOut::create(float duration) {
  auto* action = new FadeOut();
  action->to_ = 0;
  return finishCreate(action, action->initWithDuration(duration));
}
FadeOut* FadeOut::clone() const { return FadeOut::create(duration_); }

TintTo* TintTo::create(float duration, const Color3B& color) {
  auto* action = new TintTo();
  action->to_ = color;
  return finishCreate(action, action->initWithDuration(duration));
}
TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return create(duration, Color3B(red, green, blue));
}
TintTo* TintTo::clone() const { return TintTo::create(duration_, to_); }
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}
// Blends each channel on its own with the same t, so all three arrive together.
void TintTo::update(float t) {
  if (target_)
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
  auto* action = new TintBy();
  action->deltaR_ = deltaRed;
  action->deltaG_ = deltaGreen;
  action->deltaB_ = deltaBlue;
  return finishCreate(action, action->initWithDuration(duration));
}
TintBy* TintBy::clone() const { return TintBy::create(duration_, deltaR_, deltaG_, deltaB_); }
void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}
// The clamp applies to each update and not to the stored deltas: a channel at 250 with a delta of
// 20 reaches 255 at t = 0.25 and stays there while the others go on.
void TintBy::update(float t) {
  if (target_)
    target_->setColor(
        Color3B(addClamped(from_.r, deltaR_ * t), addClamped(from_.g, deltaG_ * t), addClamped(from_.b, deltaB_ * t)));
}

// --- Delay and blink -------------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
  auto* action = new DelayTime();
  return finishCreate(action, action->initWithDuration(duration));
}
DelayTime* DelayTime::clone() const { return DelayTime::create(duration_); }

Blink* Blink::create(float duration, int times) {
  auto* action = new Blink();
  // Keeps the division by times_ in update() away from zero.
  action->times_ = std::max(1, times);
  return finishCreate(action, action->initWithDuration(duration));
}
Blink* Blink::clone() const { return Blink::create(duration_, times_); }
void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Recorded before the first update changes it, so that stop() can put it back.
  originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
  // The final step leaves visibility alone; putting it back is the job of stop().
  if (!target_ || t >= 1.0f) return;
  const float slice = 1.0f / static_cast<float>(times_);
  // Each slice starts hidden and ends visible. With two blinks a slice is 0.5, so the node is
  // hidden up to t = 0.25, visible until 0.5, then hidden again.
  target_->setVisible(std::fmod(t, slice) > slice / 2.0f);
}
void Blink::stop() {
  // Also covers a blink cut short while the node is hidden. It comes before the base stop()
  // because it still needs target_.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

}  // namespace tl
