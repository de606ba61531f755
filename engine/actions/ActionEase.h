/*
 * Declares a common base that holds the inner action and forwards start, stop and progress to it,
 * leaving subclasses to supply the curve through ease(). Curves without parameters are stamped out
 * by a macro; those with a rate or period are written by hand so that they can keep it. Instances
 * come from the static create() functions, since the constructors are not public.
 */
#pragma once
// Easing wrappers: run an interval action with a reshaped progress curve.
#include "engine/actions/Action.h"

namespace tl {

class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_; }

 protected:
  ActionEase() = default;
  // Must succeed before the action is started, updated or stopped, because those methods use
  // inner_ without a null check.
  bool initWithAction(ActionInterval* inner);
  // The eased progress for linear progress `t`.
  virtual float ease(float t) const = 0;
  // Retained by initWithAction() and released in the destructor.
  ActionInterval* inner_ = nullptr;
};

// Each use needs a matching TL_DEFINE_EASE in the .cpp file, which supplies the bodies declared
// here.
#define TL_DECLARE_EASE(Name)                   \
  class Name : public ActionEase {              \
   public:                                      \
    static Name* create(ActionInterval* inner); \
    Name* clone() const override;               \
                                                \
   protected:                                   \
    float ease(float t) const override;         \
                                                \
   private:                                     \
    Name() = default;                           \
  };

TL_DECLARE_EASE(EaseExponentialIn)
TL_DECLARE_EASE(EaseExponentialOut)
TL_DECLARE_EASE(EaseExponentialInOut)
TL_DECLARE_EASE(EaseBounceIn)
TL_DECLARE_EASE(EaseBounceOut)
TL_DECLARE_EASE(EaseSineIn)
TL_DECLARE_EASE(EaseSineOut)
TL_DECLARE_EASE(EaseSineInOut)
TL_DECLARE_EASE(EaseBackOut)
#undef TL_DECLARE_EASE

// t^rate (in), 1 - (1 - t)^rate (out).
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* inner, float rate);
  EaseIn* clone() const override;

 protected:
  float ease(float t) const override;

 private:
  EaseIn() = default;
  // With a rate of 2, t = 0.5 becomes 0.25: a slow start.
  float rate_ = 2.0f;
};

class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* inner, float rate);
  EaseOut* clone() const override;

 protected:
  float ease(float t) const override;

 private:
  EaseOut() = default;
  // With a rate of 2, t = 0.5 becomes 1 - 0.5^2 = 0.75: a slow finish.
  float rate_ = 2.0f;
};

// Overshoots and settles like a spring; `period` (default 0.3) sets how fast it oscillates.
class EaseElasticOut : public ActionEase {
 public:
  static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
  EaseElasticOut* clone() const override;

 protected:
  float ease(float t) const override;

 private:
  EaseElasticOut() = default;
  float period_ = 0.3f;
};

}  // namespace tl
