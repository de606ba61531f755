/*
 * Carries out one-off effects from update(), either on the target node or by calling a function,
 * and ignores the progress value. create() stores what the effect needs, and clone() builds a
 * fresh action from the same stored data. Effects that need a node do nothing when there is no
 * target.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/nodes/Node.h"

namespace tl {

CallFunc* CallFunc::create(std::function<void()> function) {
  auto* action = new CallFunc();
  action->function_ = std::move(function);
  return finishCreate(action, true);
}
// The std::function is copied, so values it captured are duplicated while captured pointers and
// references still lead to the same objects.
CallFunc* CallFunc::clone() const { return CallFunc::create(function_); }
void CallFunc::update(float) {
  if (!function_) return;
  auto call = function_;  // the call may stop this action and release it
  call();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  auto* action = new CallFuncN();
  action->function_ = std::move(function);
  return finishCreate(action, true);
}
CallFuncN* CallFuncN::clone() const { return CallFuncN::create(function_); }
void CallFuncN::update(float) {
  if (!function_ || !target_) return;
  // Local copy for the same reason as in CallFunc::update.
  auto call = function_;
  call(target_);
}

Show* Show::create() { return finishCreate(new Show(), true); }
Show* Show::clone() const { return Show::create(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return finishCreate(new Hide(), true); }
Hide* Hide::clone() const { return Hide::create(); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return finishCreate(new ToggleVisibility(), true); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
void ToggleVisibility::update(float) {
  // Reads the state at the moment it runs, so two toggles in a row cancel out.
  if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create() { return finishCreate(new RemoveSelf(), true); }
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(); }
void RemoveSelf::update(float) {
  // Kept as the last step: the removal may stop this action and release it, so no member is used
  // afterwards.
  if (target_) target_->removeFromParent();
}

Place* Place::create(const Vec2& position) {
  auto* action = new Place();
  action->position_ = position;
  return finishCreate(action, true);
}
Place* Place::clone() const { return Place::create(position_); }
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

}  // namespace tl
