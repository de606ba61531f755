/*
 * Plays a list of sprite frames on a sprite. Animation holds the retained frames, the delay and
 * the loop count, while Animate maps progress to a frame index and sets that frame on its target.
 * Several Animate actions can share one Animation, since each keeps its own playback state. On a
 * target that is not a Sprite, playback does nothing.
 */
#include "engine/actions/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace tl {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
  auto* animation = new Animation();
  for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
  animation->delayPerUnit_ = std::max(0.0f, delayPerUnit);
  animation->loops_ = loops;
  return finishCreate(animation, true);
}

Animation::~Animation() {
  for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // One retain per entry, matched by one release per entry in the destructor, so the same frame
  // may appear more than once.
  frame->retain();
  frames_.push_back(frame);
}

void Animation::addSpriteFrameWithName(const std::string& name) {
  SpriteFrameCache& cache = SpriteFrameCache::getInstance();
  if (SpriteFrame* frame = cache.getSpriteFrameByName(name)) {
    addSpriteFrame(frame);
  } else {
    // The name is skipped, so the animation ends up one frame shorter.
    cache.warnMissingOnce(name);
  }
}

Animate* Animate::create(Animation* animation) {
  auto* animate = new Animate();
  const bool ok = animation != nullptr;
  if (ok) {
    retainAssign(animate->animation_, animation);
    // The duration is read once, so frames added to the animation later share the same time span.
    animate->initWithDuration(animation->getDuration());
  }
  return finishCreate(animate, ok);
}

Animate::~Animate() {
  safeRelease(originalFrame_);
  safeRelease(animation_);
}

// The copy shares the Animation and does not duplicate it.
Animate* Animate::clone() const { return Animate::create(animation_); }

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No real index is -1, so the first update sets a frame even on a restart.
  lastIndex_ = -1;
  auto* sprite = dynamic_cast<Sprite*>(target);
  // Retained so that the frame outlives its replacement on the sprite.
  retainAssign(originalFrame_, sprite ? sprite->getSpriteFrame() : nullptr);
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto& frames = animation_->getFrames();
  const int total = static_cast<int>(frames.size() * animation_->getLoops());
  if (!sprite || total == 0) return;
  // With 4 frames and 2 loops total is 8: t = 0.6 gives index 4, which the modulo below turns into
  // frame 0 of the second round. At t = 1 the index is held at 7, the last frame.
  const int index = t >= 1.0f ? total - 1 : std::min(total - 1, static_cast<int>(std::floor(t * total)));
  // Sets a frame only when the index changes, not on each update.
  if (index == lastIndex_) return;
  lastIndex_ = index;
  sprite->setSpriteFrame(frames[static_cast<std::size_t>(index) % frames.size()]);
}

void Animate::stop() {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  // Must come before the release below and before the base stop(), as it uses both the saved frame
  // and the target.
  if (sprite && animation_->getRestoreOriginalFrame() && originalFrame_) sprite->setSpriteFrame(originalFrame_);
  safeRelease(originalFrame_);
  ActionInterval::stop();
}

}  // namespace tl
