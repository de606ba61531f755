/*
 * Builds actions out of other actions: one after another, side by side, a set number of times, or
 * without end. Each composite holds a reference on its children and drives them through
 * startWithTarget, update and stop, not step, so the children's own clocks stay unused. A child's
 * non-null target marks it as running. A child's update may stop the whole composite, so the
 * target is looked at again before the work goes on.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>

namespace tl {

namespace {
// In seconds, except in Repeat::update, where it is a fraction of one round.
constexpr double kEndEpsilon = 1e-5;

// Nulls are dropped here, so the loops over the children need no check.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> kept;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    action->retain();
    kept.push_back(action);
  }
  return kept;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* action : actions) action->release();
  actions.clear();
}

// Takes no reference on the copies; the create call that receives them does, through retainAll.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> copies;
  for (const FiniteTimeAction* action : actions) copies.push_back(action->clone());
  return copies;
}
}  // namespace

// --- Sequence --------------------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* sequence = new Sequence();
  return finishCreate(sequence, sequence->initWithActions(actions));
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  actions_ = retainAll(actions);
  double total = 0.0;
  for (FiniteTimeAction* action : actions_) {
    total += action->getDuration();
    // Running end times in seconds: durations 1, 0 and 2 give 1, 1 and 3.
    ends_.push_back(total);
  }
  return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const { return Sequence::create(cloneAll(actions_)); }

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // -1 means no child has started; the first one starts in the first update.
  current_ = -1;
}

// One long step may finish several children, and each still gets its final 1. With durations 1 and
// 2, t = 0.5 is second 1.5: the first child is finished and stopped, then the second starts and
// gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
  const int count = static_cast<int>(actions_.size());
  const double now = static_cast<double>(t) * duration_;
  while (target_ && current_ < count) {
    if (current_ < 0 || current_ >= count) {
      current_ = 0;
      if (count == 0) return;
      actions_[0]->startWithTarget(target_);
    }
    FiniteTimeAction* action = actions_[current_];
    const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
    // The test on t ends every child on the last step even if duration_, a float, was rounded
    // below the last of the double end times.
    const bool finished = t >= 1.0f || now + kEndEpsilon >= ends_[current_];
    if (!finished) {
      const double length = action->getDuration();
      action->update(length > 0 ? static_cast<float>((now - begin) / length) : 1.0f);
      return;
    }
    action->update(1.0f);
    if (!target_) return;  // the step stopped the whole sequence (its node went away)
    action->stop();
    ++current_;
    if (current_ < count) actions_[current_]->startWithTarget(target_);
  }
}

void Sequence::stop() {
  // current_ is -1 before the first update and equals the child count after the last child, so
  // both bounds are needed.
  if (current_ >= 0 && current_ < static_cast<int>(actions_.size()) && actions_[current_]->getTarget())
    actions_[current_]->stop();
  ActionInterval::stop();
}

// --- Spawn -----------------------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* spawn = new Spawn();
  return finishCreate(spawn, spawn->initWithActions(actions));
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  actions_ = retainAll(actions);
  float longest = 0.0f;
  for (FiniteTimeAction* action : actions_) longest = std::max(longest, action->getDuration());
  return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const { return Spawn::create(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

// Children of 1 and 3 seconds at t = 0.5 are at second 1.5: the shorter gets 1 and is stopped, the
// longer gets 0.5.
void Spawn::update(float t) {
  const double now = static_cast<double>(t) * duration_;
  for (FiniteTimeAction* action : actions_) {
    if (!target_) return;
    if (!action->getTarget()) continue;  // finished earlier
    const double length = action->getDuration();
    // A child of zero length is finished at once, which keeps the division below from dividing by
    // zero.
    const bool finished = t >= 1.0f || now + kEndEpsilon >= length;
    action->update(finished ? 1.0f : static_cast<float>(now / length));
    // The update may have stopped the whole spawn and this child with it, so the target is checked
    // to avoid a second stop.
    if (finished && action->getTarget()) action->stop();
  }
}

void Spawn::stop() {
  for (FiniteTimeAction* action : actions_) {
    if (action->getTarget()) action->stop();
  }
  ActionInterval::stop();
}

// --- Repeat ----------------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
  auto* repeat = new Repeat();
  const bool ok = inner != nullptr;
  if (ok) {
    retainAssign(repeat->inner_, inner);
    repeat->times_ = times;
    repeat->initWithDuration(inner->getDuration() * static_cast<float>(times));
  }
  return finishCreate(repeat, ok);
}

Repeat::~Repeat() { safeRelease(inner_); }

Repeat* Repeat::clone() const { return Repeat::create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  // With zero times the inner action is never started, and update leaves it alone.
  if (times_ > 0) inner_->startWithTarget(target);
}

// Progress is counted in rounds. With 4 times and one round completed, t = 0.6 gives 2.4: the
// second round is finished, the third starts and gets 0.4. An inner action of zero length makes
// the total 0, so all rounds run in a single step.
void Repeat::update(float t) {
  const double rounds = static_cast<double>(t) * times_;
  while (target_ && completed_ < times_ && (t >= 1.0f || rounds + kEndEpsilon >= completed_ + 1.0)) {
    inner_->update(1.0f);
    if (!target_) return;
    inner_->stop();
    ++completed_;
    if (completed_ < times_) inner_->startWithTarget(target_);
  }
  if (target_ && completed_ < times_) inner_->update(static_cast<float>(rounds - completed_));
}

void Repeat::stop() {
  if (inner_->getTarget()) inner_->stop();
  ActionInterval::stop();
}

// --- RepeatForever ---------------------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* inner) {
  auto* repeat = new RepeatForever();
  if (inner) retainAssign(repeat->inner_, inner);
  // The other methods use inner_ unchecked, so a null one counts as a failed create.
  return finishCreate(repeat, inner != nullptr);
}

RepeatForever::~RepeatForever() { safeRelease(inner_); }

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  if (!target_) return;
  const double length = inner_->getDuration();
  if (length <= 0.0) {
    // A zero-length round runs once per frame, never in a loop within one frame.
    inner_->update(1.0f);
    if (!target_) return;
    inner_->stop();
    inner_->startWithTarget(target_);
    return;
  }
  elapsed_ += dt;
  // Time left over goes into the next round, so rounds do not drift: with length 0.5, an elapsed
  // time of 1.1 finishes two rounds and leaves 0.1, a progress of 0.2.
  while (elapsed_ + kEndEpsilon >= length) {
    inner_->update(1.0f);
    if (!target_) return;
    inner_->stop();
    elapsed_ -= length;
    // The tolerance can end a round slightly early; without this the next round would start at a
    // negative progress.
    if (elapsed_ < 0.0) elapsed_ = 0.0;
    inner_->startWithTarget(target_);
  }
  inner_->update(static_cast<float>(elapsed_ / length));
}

void RepeatForever::stop() {
  if (inner_->getTarget()) inner_->stop();
  Action::stop();
}

}  // namespace tl
