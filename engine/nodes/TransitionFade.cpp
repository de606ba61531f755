/*
 * Runs a timed change between two scenes while being the running scene itself. Entering it
 * disables event dispatch and starts the incoming scene; update then counts time until finish
 * retires the outgoing scene and hands the incoming one to the director. Drawing shows one scene
 * at a time beneath a coloured cover whose opacity follows the elapsed time. Both scenes are
 * retained here, and leaving early takes down whichever is still on.
 */
#include "engine/nodes/TransitionFade.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/sdl/Renderer.h"

namespace tl {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  auto* transition = new TransitionFade();
  const bool ok = scene != nullptr && transition->init();
  if (ok) {
    // Zero, negative and NaN durations all become 0, so the first update ends the transition.
    transition->duration_ = duration > 0.0f ? duration : 0.0f;
    transition->color_ = color;
    retainAssign(transition->inScene_, scene);
  }
  return finishCreate(transition, ok);
}

TransitionFade::~TransitionFade() {
  safeRelease(inScene_);
  safeRelease(outScene_);
}

void TransitionFade::setOutScene(Scene* scene) { retainAssign(outScene_, scene); }

void TransitionFade::onVisibleSizeChanged(const Size& visibleSize) {
  Scene::onVisibleSizeChanged(visibleSize);
  if (outScene_) outScene_->visibleSizeChanged(visibleSize);
  if (inScene_) inScene_->visibleSizeChanged(visibleSize);
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  Director::getInstance().getEventDispatcher().setEnabled(false);
  // The new scene enters now so that its own opening animations run under the fade.
  if (inScene_ && !inScene_->isRunning()) {
    inScene_->enterTree();
    // Remembers that this transition entered the scene, so onExit does not take down one that was
    // already running.
    inSceneEntered_ = true;
  }
  scheduleUpdate();
}

void TransitionFade::onExit() {
  Director::getInstance().getEventDispatcher().setEnabled(true);
  // Replaced before it finished: neither scene stays on.
  if (!finished_) {
    if (inScene_ && inSceneEntered_ && inScene_->isRunning()) {
      inScene_->exitTree();
      inScene_->cleanup();
    }
  }
  if (outScene_) {
    if (outScene_->isRunning()) outScene_->exitTree();
    outScene_->cleanup();
    safeRelease(outScene_);
  }
  Scene::onExit();
}

void TransitionFade::update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  // The small allowance absorbs rounding in the summed steps, which could otherwise cost one more
  // frame.
  if (elapsed_ + 1e-5f >= duration_) finish();
}

void TransitionFade::finish() {
  // Set before the director is told, so that an onExit following from it leaves the incoming scene
  // running.
  finished_ = true;
  unscheduleUpdate();
  // The old scene leaves before the new one takes over as the running scene.
  if (outScene_) {
    if (outScene_->isRunning()) outScene_->exitTree();
    outScene_->cleanup();
    safeRelease(outScene_);
  }
  Director::getInstance().finishTransition(inScene_);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint8_t parentOpacity,
                           const Color3B& parentColor) {
  // With a duration of 1, the cover is 0.5 (alpha 128) at 0.25 over the old scene and again at
  // 0.75 over the new one. Without an outgoing scene the second formula also serves the first
  // half: at 0.25 it gives 1.5, clamped to 1, so the cover stays opaque until the middle.
  const float half = duration_ * 0.5f;
  const bool firstHalf = elapsed_ < half && outScene_ != nullptr;
  Scene* shown = firstHalf ? outScene_ : inScene_;
  if (shown) shown->visit(renderer, parentTransform, parentOpacity, parentColor);
  // The cover grows opaque over the old scene, then clears away from the new one.
  float cover = 0.0f;
  if (half > 0.0f) cover = firstHalf ? elapsed_ / half : 1.0f - (elapsed_ - half) / half;
  cover = clampf(cover, 0.0f, 1.0f);
  if (finished_) cover = 0.0f;
  const Size visible = Director::getInstance().getVisibleSize();
  renderer.drawSolidRect(parentTransform, Rect(0, 0, visible.width, visible.height),
                         Color4B(color_, static_cast<std::uint8_t>(cover * 255.0f + 0.5f)));
}

}  // namespace tl
