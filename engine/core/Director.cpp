/*
 * Runs the frame loop and owns the running scene. Scene changes are requested at any time but
 * carried out at one fixed point in mainLoop, after actions and scheduled work, so a scene is not
 * replaced while its own callbacks run. The three scene pointers each hold a reference, which is
 * handed from pending to running without a new retain. Frame and design size together give the
 * visible size, and a change is announced at the start of the next frame.
 */
#include "engine/core/Director.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/sdl/Renderer.h"

namespace tl {

Director& Director::getInstance() {
  // Never destroyed: nodes released during static destruction still reach it.
  static Director* instance = new Director();
  return *instance;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher()) {
  // The default 540 x 960 frame gives a width of 540 * 1706 / 960 = 959.625, not the initial 960,
  // so the first frame reports a size change.
  updateVisibleSize();
}

Director::~Director() {
  // Purging uses the three helper objects, so it has to come before they are deleted.
  purge();
  delete eventDispatcher_;
  delete actionManager_;
  delete scheduler_;
}

void Director::setFrameSize(float pixelWidth, float pixelHeight) {
  // Written as a negation so that NaN is rejected along with zero and negatives; the height is
  // later a divisor.
  if (!(pixelWidth > 0.0f) || !(pixelHeight > 0.0f)) return;  // a minimised window reports nothing useful
  frameSize_ = Size(pixelWidth, pixelHeight);
  updateVisibleSize();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  if (!(width > 0.0f) || !(height > 0.0f)) {
    TL_LOG_WARN("design resolution must be positive; keeping " + std::to_string(designSize_.width) + " x " +
                std::to_string(designSize_.height));
    return;
  }
  designSize_ = Size(width, height);
  updateVisibleSize();
}

void Director::updateVisibleSize() {
  // Fixed height: the design height spans the frame; the width follows the frame's aspect ratio.
  const Size visible(frameSize_.width * designSize_.height / frameSize_.height, designSize_.height);
  // Set but never cleared here, so several resizes between frames lead to one notification with
  // the latest size.
  if (visible.width != visibleSize_.width || visible.height != visibleSize_.height) visibleSizeChanged_ = true;
  visibleSize_ = visible;
}

Vec2 Director::convertToGL(const Vec2& pixelPoint) const {
  const float scale = getContentScale();
  // Flips y as well as scaling: in a 960 pixel high frame with design height 1706, pixel y 960
  // becomes 0 and pixel y 0 becomes 1706.
  return Vec2(pixelPoint.x / scale, (frameSize_.height - pixelPoint.y) / scale);
}

Vec2 Director::convertToUI(const Vec2& designPoint) const {
  const float scale = getContentScale();
  return Vec2(designPoint.x * scale, frameSize_.height - designPoint.y * scale);
}

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    TL_LOG_WARN("runWithScene: null scene ignored");
    return;
  }
  if (runningScene_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  runningScene_ = scene;
  scene->enterTree();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    TL_LOG_WARN("replaceScene: null scene ignored");
    return;
  }
  if (!runningScene_) {
    runWithScene(scene);
    return;
  }
  // The last request before the change wins; an earlier pending scene is released without having
  // entered.
  retainAssign(nextScene_, scene);
}

bool Director::isInTransition() const { return dynamic_cast<TransitionFade*>(runningScene_) != nullptr; }

void Director::setNextScene() {
  Scene* next = nextScene_;
  // Cleared before any scene code runs, so a replaceScene call made while scenes exit or enter is
  // kept for the next frame.
  nextScene_ = nullptr;
  Scene* old = runningScene_;
  if (auto* transition = dynamic_cast<TransitionFade*>(next)) {
    // The transition shows the old scene while it fades out, and takes it down when done.
    transition->setOutScene(old);
  } else if (old) {
    old->exitTree();
    old->cleanup();
  }
  runningScene_ = next;  // keeps the reference nextScene_ held
  // Released after the transition has been given the old scene, and before the new scene enters.
  if (old) old->release();
  next->enterTree();
}

void Director::finishTransition(Scene* incoming) {
  // A null scene is ignored, so the transition stays the running scene.
  if (incoming) retainAssign(finishedTransitionScene_, incoming);
}

void Director::completeTransition() {
  Scene* incoming = finishedTransitionScene_;
  finishedTransitionScene_ = nullptr;
  Scene* transition = runningScene_;
  // The incoming scene is already the running one while the transition exits, so code run by that
  // exit sees the new state.
  runningScene_ = incoming;  // keeps the reference finishedTransitionScene_ held
  if (transition) {
    transition->exitTree();
    transition->cleanup();
    transition->release();
  }
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }
void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }
void Director::end() { ending_ = true; }

void Director::purge() {
  // Pending scenes are just released; exit and cleanup are for the running scene.
  safeRelease(nextScene_);
  safeRelease(finishedTransitionScene_);
  if (runningScene_) {
    Scene* scene = runningScene_;
    // Cleared first, so getRunningScene answers null during the teardown.
    runningScene_ = nullptr;
    scene->exitTree();
    scene->cleanup();
    scene->release();
  }
  // Follows the scene teardown, so listeners, actions and schedules that exiting nodes may still
  // add are removed too.
  eventDispatcher_->cancelAllTouches();
  eventDispatcher_->removeAllEventListeners();
  eventDispatcher_->setEnabled(true);
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  // Drained last, to release objects that the steps above autoreleased. The renderer, sizes and
  // clear colour survive a purge.
  AutoreleasePool::current().clear();
  paused_ = false;
  animating_ = true;
  ending_ = false;
  drawingEnabled_ = true;
  totalFrames_ = 0;
}

void Director::mainLoop(float dt) {
  if (!animating_) return;
  // A negative step, as from a clock set back, counts as no time passed.
  deltaTime_ = dt < 0.0f ? 0.0f : dt;
  // Runs before the pause check, so queued work is handled in a paused game as well.
  MainThreadQueue::getInstance().drain();
  if (visibleSizeChanged_) {
    // Cleared before the scenes are told, so a resize caused by a handler is announced in the next
    // frame.
    visibleSizeChanged_ = false;
    if (runningScene_) runningScene_->visibleSizeChanged(visibleSize_);
    if (nextScene_) nextScene_->visibleSizeChanged(visibleSize_);
  }
  if (!paused_) {
    // ActionManager passes dt to its actions unchanged, so the time scale is applied here.
    actionManager_->update(deltaTime_ * scheduler_->getTimeScale());
    scheduler_->update(deltaTime_);
  }
  // A finished transition goes first: if a new scene is also pending, it then replaces the
  // incoming scene instead of the ended transition.
  if (finishedTransitionScene_) completeTransition();
  if (nextScene_) setNextScene();
  if (renderer_ && drawingEnabled_) drawScene();
  // Comes after drawing, so objects autoreleased during this frame remain usable until the picture
  // is done.
  AutoreleasePool::current().clear();
  ++totalFrames_;
}

void Director::drawScene() {
  // Checked again because drawScene can be called directly, without mainLoop.
  if (!renderer_) return;
  renderer_->beginFrame(clearColor_, getVisibleOrigin(), visibleSize_);
  // The root starts from neutral values: identity transform, full opacity and white.
  if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::IDENTITY, 255, Color3B::WHITE);
}

}  // namespace tl
