#pragma once
// Actions made of actions: one after another, all at once, repeated.
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace tl {

// Runs its actions one after another. Time left over when one finishes flows into the next in the same frame,
// so a sequence lasts exactly the sum of its parts.
class Sequence : public ActionInterval {
 public:
  // From a list; null entries are skipped. An empty list makes a sequence that finishes at once.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Sequence* clone() const override;

 private:
  Sequence() = default;
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  std::vector<FiniteTimeAction*> actions_;
  std::vector<double> ends_;  // cumulative end time of each action
  int current_ = -1;          // index of the action in progress (-1: none started)
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Spawn* clone() const override;

 private:
  Spawn() = default;
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  std::vector<FiniteTimeAction*> actions_;
};

// Runs `inner` `times` times in a row.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* inner, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Repeat* clone() const override;

 private:
  Repeat() = default;
  FiniteTimeAction* inner_ = nullptr;
  unsigned times_ = 1;
  unsigned completed_ = 0;
};

// Runs `inner` again and again until stopped. Time left over at the end of a round starts the next one.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* inner);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void update(float) override {}
  void stop() override;
  bool isDone() const override { return false; }
  RepeatForever* clone() const override;
  ActionInterval* getInnerAction() const { return inner_; }

 private:
  RepeatForever() = default;
  ActionInterval* inner_ = nullptr;
  double elapsed_ = 0.0;
};

}  // namespace tl
