#pragma once
// Frame animation: a list of sprite frames shown in turn, `delayPerUnit` seconds each.
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace tl {

class SpriteFrame;

class Animation : public Ref {
 public:
  // Frames are retained. `loops` rounds (1 = once).
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                           unsigned loops = 1);
  ~Animation() override;

  void addSpriteFrame(SpriteFrame* frame);
  // Adds a frame of the sprite-frame cache by name (a missing name is skipped with a warning).
  void addSpriteFrameWithName(const std::string& name);
  const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
  unsigned getLoops() const { return loops_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  // When true, the sprite shows its original frame again after the animation.
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size() * loops_); }

 private:
  Animation() = default;
  std::vector<SpriteFrame*> frames_;
  float delayPerUnit_ = 0.1f;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

// Plays an animation on a Sprite target (other nodes are left alone).
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  ~Animate() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Animate* clone() const override;
  Animation* getAnimation() const { return animation_; }

 private:
  Animate() = default;
  Animation* animation_ = nullptr;
  SpriteFrame* originalFrame_ = nullptr;
  int lastIndex_ = -1;
};

}  // namespace tl
