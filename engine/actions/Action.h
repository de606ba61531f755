#pragma once
// Actions change a node over time. Interval actions map elapsed time to a progress t in [0, 1] and call
// update(t); instant actions do their work on their first step, which is the frame after they were run.
//
// An action runs on one node at a time; to run the same effect on several nodes, clone it.
#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace tl {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // Binds the action to `target` and reads its start values.
  virtual void startWithTarget(Node* target);
  // Called when the action is removed (finished or stopped).
  virtual void stop();
  // Advances by `dt` seconds.
  virtual void step(float dt) = 0;
  // Applies progress `t` in [0, 1] (interval actions) or does the work (instant actions).
  virtual void update(float t) = 0;
  virtual bool isDone() const = 0;
  // A fresh copy with the same parameters, not started.
  virtual Action* clone() const = 0;

  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Action() = default;
  Node* target_ = nullptr;

 private:
  int tag_ = INVALID_TAG;
};

// An action with a known duration (instant actions have 0).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  FiniteTimeAction() = default;
  float duration_ = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  float getElapsed() const { return static_cast<float>(elapsed_); }
  ActionInterval* clone() const override = 0;

 protected:
  ActionInterval() = default;
  bool initWithDuration(float duration);

 private:
  double elapsed_ = 0.0;
  bool done_ = false;
};

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  ActionInstant* clone() const override = 0;

 protected:
  ActionInstant() = default;

 private:
  bool done_ = false;
};

}  // namespace tl
