#pragma once
// Interval actions on node properties. "To" actions go to an absolute value from wherever the node is when the
// action starts; "By" actions add a relative change.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace tl {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override;

 protected:
  MoveBy() = default;
  Vec2 delta_;
  Vec2 start_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override;

 private:
  MoveTo() = default;
  Vec2 end_;
};

// Moves by `delta` while hopping `jumps` times with the given height (a parabola per hop).
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  JumpBy* clone() const override;

 protected:
  JumpBy() = default;
  Vec2 delta_;
  Vec2 start_;
  float height_ = 0.0f;
  int jumps_ = 1;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;
  JumpTo* clone() const override;

 private:
  JumpTo() = default;
  Vec2 end_;
};

// Rotation in degrees, clockwise. RotateTo takes the shorter way round.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override;

 private:
  RotateTo() = default;
  float end_ = 0.0f;
  float start_ = 0.0f;
  float delta_ = 0.0f;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override;

 private:
  RotateBy() = default;
  float delta_ = 0.0f;
  float start_ = 0.0f;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

 protected:
  ScaleTo() = default;
  float endX_ = 1.0f, endY_ = 1.0f;
  float startX_ = 1.0f, startY_ = 1.0f;
  float deltaX_ = 0.0f, deltaY_ = 0.0f;
};

// Multiplies the scale by the factors.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;

 private:
  ScaleBy() = default;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, std::uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override;

 protected:
  FadeTo() = default;
  std::uint8_t to_ = 255;
  std::uint8_t from_ = 255;
};

// To full opacity.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;

 private:
  FadeIn() = default;
};

// To zero opacity.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;

 private:
  FadeOut() = default;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, const Color3B& color);
  static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintTo* clone() const override;

 private:
  TintTo() = default;
  Color3B to_;
  Color3B from_;
};

// Adds signed amounts to each channel (clamped to 0..255).
class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  TintBy* clone() const override;

 private:
  TintBy() = default;
  short deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
  Color3B from_;
};

// Does nothing for `duration` seconds.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  void update(float) override {}
  DelayTime* clone() const override;

 private:
  DelayTime() = default;
};

// Blinks `times` times over the duration by toggling visibility; restores the visibility at the end.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Blink* clone() const override;

 private:
  Blink() = default;
  int times_ = 1;
  bool originalVisible_ = true;
};

}  // namespace tl
