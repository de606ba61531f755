#pragma once
// The window, the renderer and the input of one run. Headless mode uses SDL's offscreen video driver (no
// window on screen, no display needed) with the same OpenGL renderer, so tests and tools see exactly what a
// player would. Input becomes touches in design points (mouse = touch 0) and the back key (Escape, Backspace,
// the Android back key); window resizes keep the fixed-height policy; minimising is going to the background.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace tl {

class Renderer;
class Application;

struct BackendOptions {
  std::string title = "Tubelinker";
  int width = 540;  // window pixels
  int height = 960;
  bool headless = false;
  bool resizable = true;
  bool vsync = true;  // ignored when headless
  // Headless only: the largest size the surface will be resized to. The offscreen driver cannot grow a surface
  // once made, so it is made this large and the window is then set to width x height; 0 means width x height.
  int headlessRoomWidth = 0;
  int headlessRoomHeight = 0;
  // Runs once the window exists, before its renderer is made. Loading the video driver is mostly mapping and
  // relocating libraries; work on other threads that maps memory by the megabyte slows it, and is better
  // started here.
  std::function<void()> onWindowCreated;
};

// A captured frame: RGBA bytes, rows top to bottom.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // The pixel at window pixel (x, y), top-left origin; transparent black outside.
  Color4B pixel(int x, int y) const;
  bool savePNG(const std::string& path) const;
};

class SdlBackend {
 public:
  SdlBackend();
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Creates the window and renderer (OpenGL; falls back to the software renderer with a warning) and attaches
  // the renderer to the director with the window size as its frame size. False with an error logged on failure.
  bool open(const BackendOptions& options);
  // Releases textures, the renderer and the window, and detaches from the director.
  void close();
  bool isOpen() const { return window_ != nullptr; }
  bool isHeadless() const { return headless_; }
  // The renderer driver in use ("opengl", "software", ...).
  std::string getRendererName() const;

  // Handles every pending SDL event: input to the event dispatcher, resizes to the director, lifecycle to
  // `app` (may be null). Answers false once the user asked to quit.
  bool pollEvents(Application* app);
  // Feeds one SDL event (what pollEvents does per event); tests push synthetic events through this.
  bool handleEvent(const SDL_Event& event, Application* app);

  // Runs one director frame with `dt` and presents it.
  void runFrame(float dt);
  // Draws the current scene without advancing time and answers the pixels (the frame is also presented).
  FrameImage captureFrame();
  bool saveScreenshot(const std::string& path);

  // Runs the main loop until the director ends or the window is closed: real time steps (capped at 0.1 s).
  // With `frames` > 0, runs exactly that many frames with a fixed 1/60 s step instead.
  void runLoop(Application* app, int frames = 0);
  // One turn of the real-time loop; false once it should stop. While the picture cannot change (the director
  // paused, or the app in the background) it draws nothing and waits up to `idleWaitMs` for an event; when one
  // comes (a touch, a key, a resize, the window shown again) it handles it and draws one frame.
  bool loopOnce(Application* app, int idleWaitMs);

  Renderer* getRenderer() const { return renderer_.get(); }
  SDL_Window* getWindow() const { return window_; }

 private:
  void present();
  // The next event within `timeoutMs`; false when none came.
  bool waitForEvent(SDL_Event& event, int timeoutMs);
  Vec2 mouseToDesign(int x, int y) const;
  Vec2 fingerToDesign(float nx, float ny) const;
  int touchIdForFinger(long long fingerId, bool create);
  void releaseFinger(long long fingerId);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  bool headless_ = false;
  bool mouseDown_ = false;
  bool inBackground_ = false;
  std::uint64_t lastFrameCounter_ = 0;
  unsigned long long eventsHandled_ = 0;  // performance counter at the last real-time frame
  std::vector<long long> fingers_;        // index + 1 = touch id (0 is the mouse)
};

}  // namespace tl
