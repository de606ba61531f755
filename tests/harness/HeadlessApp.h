#pragma once
// Runs the real engine without a window for tests: an offscreen OpenGL surface, a fixed 1/60 s clock, touches and
// keys injected at design coordinates, node lookup by tag and screenshots. While it lives, every warning or error
// logged fails the running test unless the test said it expects it (expectWarning).
//
//   tl::test::HeadlessApp app;
//   app.runScene(scene);
//   app.tap({480, 853});
//   ASSERT_TRUE(app.runUntil(120, [&] { return label->isVisible(); }));
//
// Destroying the app tears the scene down, which runs exit hooks and cancels touches in progress: declare anything
// those handlers write to before the app, so that it is still alive then.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/core/InputInjector.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace tl {
class Node;
class Scene;
}  // namespace tl

namespace tl::test {

class HeadlessApp {
 public:
  static constexpr float FRAME_TIME = 1.0f / 60.0f;

  struct Options {
    int width = 540;  // offscreen surface in pixels
    int height = 960;
    // The largest size resize() will be asked for (0: width x height).
    int roomWidth = 0;
    int roomHeight = 0;
    // Use a fresh, private settings folder (removed afterwards) so tests never touch a real store.
    bool privateSettings = true;
  };

  HeadlessApp();
  explicit HeadlessApp(const Options& options);
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  // False when the offscreen surface could not be made (the test should stop).
  bool isOpen() const { return backend_.isOpen(); }
  SdlBackend& backend() { return backend_; }

  // Runs `scene` (first scene, or a replacement at the next frame) and steps one frame so that it is running.
  void runScene(Scene* scene);
  Scene* runningScene() const;

  // Advances `frames` frames of FRAME_TIME each (drains the main-thread queue, runs actions and the scheduler,
  // draws). Before each frame it waits for the texture cache's pending decodes, so an image asked for
  // asynchronously always arrives on the next frame, however busy the machine is.
  void step(int frames = 1);
  // Steps until `predicate` holds (checked before each frame); false when it still fails after `maxFrames`.
  bool runUntil(int maxFrames, const std::function<bool()>& predicate);
  // Resizes the offscreen surface to `width` x `height` pixels as a player resizing the window would: the window
  // events go through the backend. Nothing is stepped; the next frame lays the running scene out again. False
  // when the surface did not take the new size.
  bool resize(int width, int height);
  // Frames stepped since construction.
  int framesRun() const { return frames_; }

  // The injector behind the touch helpers below; its gestures step this app's frames.
  InputInjector& input() { return input_; }
  // Raw touch phases at design coordinates; nothing is stepped.
  void touchBegan(const Vec2& point, int id = 0);
  void touchMoved(const Vec2& point, int id = 0);
  void touchEnded(const Vec2& point, int id = 0);
  void touchCancelled(const Vec2& point, int id = 0);
  // Began and ended at `point`, then one frame so that work scheduled by the handlers runs.
  void tap(const Vec2& point);
  // Began at `from`, `moves` moves with a frame after each, ended at `to`, then one frame.
  void drag(const Vec2& from, const Vec2& to, int moves = 8);
  // The back key (pressed and released), then one frame.
  void pressBack();

  // The first node with `tag` below `root` (default: the running scene), depth first in child order; null if none.
  Node* findByTag(int tag, Node* root = nullptr) const;
  std::vector<Node*> findAllByTag(int tag, Node* root = nullptr) const;

  // Draws the current frame and answers its pixels (top-left origin).
  FrameImage capture();
  // The colour drawn at a design point (a fresh capture).
  Color4B pixelAt(const Vec2& designPoint);
  bool saveScreenshot(const std::string& path);
  // Window pixel for a design point.
  Vec2 designToPixel(const Vec2& designPoint) const;

  // The next warning or error containing `fragment` is expected: it does not fail the test. A fragment still
  // unseen when the app is destroyed fails the test.
  void expectWarning(const std::string& fragment);
  // Every warning and error logged so far, expected or not.
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  void onLog(LogLevel level, const std::string& message);

  SdlBackend backend_;
  InputInjector input_{[this] { step(1); }};
  LogSink previousSink_;
  std::vector<std::string> expected_;
  std::vector<std::string> warnings_;
  std::string settingsDir_;
  int frames_ = 0;
};

}  // namespace tl::test
