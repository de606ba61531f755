#pragma once
// The director runs the scene graph: the running scene and scene changes, the design resolution and the visible
// size, the frame loop (main-thread queue, scheduler and actions, drawing), pause/resume and end.
//
// Fixed-height policy: the design height (1706) always spans the window height; the visible width follows the
// window's aspect ratio. The visible origin is (0, 0).
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace tl {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy { FIXED_HEIGHT };

class Director {
 public:
  static Director& getInstance();

  // Called by the platform layer when the window (or offscreen surface) has this size in pixels. When the visible
  // size changes, the next frame first tells every node of the running scene (Node::onVisibleSizeChanged).
  void setFrameSize(float pixelWidth, float pixelHeight);
  Size getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return designSize_; }
  // The visible part of the design space, in design points.
  Size getVisibleSize() const { return visibleSize_; }
  Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
  // Same as the visible size under the fixed-height policy.
  Size getWinSize() const { return visibleSize_; }
  // Pixels per design point.
  float getContentScale() const { return frameSize_.height / designSize_.height; }
  // Window pixel (top-left origin) to design point, and back.
  Vec2 convertToGL(const Vec2& pixelPoint) const;
  Vec2 convertToUI(const Vec2& designPoint) const;

  // The first scene. Takes a reference; the scene enters at once.
  void runWithScene(Scene* scene);
  // Replaces the running scene at the start of the next frame (pass a TransitionFade for a fade). The old scene
  // exits and is cleaned up; the new one enters.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_; }
  // True while a fade transition runs (touches and keys are not delivered then).
  bool isInTransition() const;

  // Pause stops time (scheduler, actions); drawing and input go on. Resume restarts it.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // Nothing on the screen can change until input arrives: time is paused and no scene change or new layout is
  // pending. The main loop then waits for events instead of drawing the same picture again.
  bool isPictureFrozen() const { return paused_ && !nextScene_ && !finishedTransitionScene_ && !visibleSizeChanged_; }
  // Stop/start the whole render loop (the app in the background).
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }
  // Asks the main loop to finish; the running scene is torn down by `purge`.
  void end();
  bool isEnding() const { return ending_; }
  // Tears down the scene, listeners, scheduler entries and actions (the loop calls it after `end`, tests between
  // cases).
  void purge();

  void setClearColor(const Color4F& color) { clearColor_ = color; }
  Color4F getClearColor() const { return clearColor_; }
  void setDisplayStats(bool) {}

  // One frame: drain the main-thread queue, then (unless paused) actions and scheduler with `dt`, scene change,
  // drawing (when a renderer is attached and drawing is on), autorelease pool. Does nothing while the animation
  // is stopped.
  void mainLoop(float dt);
  // Draws the running scene into the renderer's current frame (no time passes).
  void drawScene();
  // With drawing off, frames still run time, input and scene changes but draw and present nothing: a headless
  // run that only needs the game's logic (autoplay) goes several times faster. drawScene still draws on request,
  // so a screenshot can be taken at any point. purge turns drawing back on.
  void setDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
  bool isDrawingEnabled() const { return drawingEnabled_; }
  // The renderer used for drawing; null for a windowless run (tests of logic only).
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }

  Scheduler& getScheduler() { return *scheduler_; }
  ActionManager& getActionManager() { return *actionManager_; }
  EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

  // dt of the current frame and frames run so far.
  float getDeltaTime() const { return deltaTime_; }
  unsigned long long getTotalFrames() const { return totalFrames_; }

  // Called by TransitionFade when it has finished: the incoming scene becomes the running scene without
  // entering again.
  void finishTransition(Scene* incoming);

 private:
  Director();
  ~Director();
  void setNextScene();
  void completeTransition();
  void updateVisibleSize();

  Scheduler* scheduler_;
  ActionManager* actionManager_;
  EventDispatcher* eventDispatcher_;
  Renderer* renderer_ = nullptr;
  Scene* runningScene_ = nullptr;
  Scene* nextScene_ = nullptr;
  Scene* finishedTransitionScene_ = nullptr;  // the incoming scene of a transition that just ended
  Size frameSize_{540, 960};
  Size designSize_{960, 1706};
  Size visibleSize_{960, 1706};
  Color4F clearColor_{0, 0, 0, 1};
  float deltaTime_ = 0.0f;
  unsigned long long totalFrames_ = 0;
  bool paused_ = false;
  bool animating_ = true;
  bool ending_ = false;
  bool drawingEnabled_ = true;
  bool visibleSizeChanged_ = false;  // the running scene has not been told yet
};

}  // namespace tl
