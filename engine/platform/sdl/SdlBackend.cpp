/*
 * Runs the game on SDL: it opens the window and renderer, turns SDL events into touches, keys and
 * application callbacks, paces the frames and reads pictures back. open must succeed before frames
 * are run; it hands the Director a renderer that this class owns, and close takes it back after
 * the textures are released. runLoop either plays a given number of fixed steps or repeats
 * loopOnce, which polls events, then draws a timed frame or sleeps while nothing moves. The count
 * of handled events tells loopOnce whether an idle picture may need redrawing.
 */
#include "engine/platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/sdl/ImageLibrary.h"
#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/TextureCache.h"

namespace tl {

Color4B FrameImage::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color4B::TRANSPARENT_BLACK;
  // Rows are packed without padding, four bytes a pixel: in an image 10 wide, pixel (3, 2) starts
  // at byte (2 * 10 + 3) * 4 = 92. The cast comes first so that the product is computed as size_t.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return Color4B(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

bool FrameImage::savePNG(const std::string& path) const {
  // captureFrame returns an empty image on failure, which ends here as false.
  if (width <= 0 || height <= 0) return false;
  // The surface borrows the pixels without copying them, so rgba must not change or go away before
  // the surface is freed. Freeing it leaves the pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const ImageLibrary* image = ImageLibrary::load();
  const bool ok = image && image->SavePNG(surface, path.c_str()) == 0;
  if (!ok) TL_LOG_ERROR("could not write " + path + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

namespace {
// Escape and Backspace stand in for Android's back button. Keys that are not listed give KEY_NONE,
// which handleEvent does not dispatch.
int keyCodeFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return KEY_BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KEY_ENTER;
    case SDLK_SPACE: return KEY_SPACE;
    case SDLK_LEFT: return KEY_LEFT_ARROW;
    case SDLK_RIGHT: return KEY_RIGHT_ARROW;
    case SDLK_UP: return KEY_UP_ARROW;
    case SDLK_DOWN: return KEY_DOWN_ARROW;
    default: return KEY_NONE;
  }
}

// Index -1 lets SDL choose a driver that has these flags, following the render driver hint set in
// open.
SDL_Renderer* createRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  return SDL_CreateRenderer(window, -1, flags);
}
}  // namespace

SdlBackend::SdlBackend() = default;
// Harmless after an explicit close, which leaves both pointers null and so makes this call return
// at once.
SdlBackend::~SdlBackend() { close(); }

bool SdlBackend::open(const BackendOptions& options) {
  if (window_) close();
  headless_ = options.headless;
  // Headless runs use the offscreen driver: no display, same OpenGL renderer (Mesa's software rasteriser).
  if (headless_) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  // Naming a driver turns SDL's command batching off unless asked for; without it every quad is a GL call.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // Asks for linear filtering. SDL reads this hint when a texture is created, so it has to be in
  // place before any are.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // SDL would otherwise make mouse events out of touches and touches out of mouse events, and
  // handleEvent, which listens to both, would see one press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android's back button arrive as the SDLK_AC_BACK key, which keyCodeFor maps.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    TL_LOG_ERROR(std::string("could not start video: ") + SDL_GetError());
    return false;
  }
  const int width = std::max(1, options.width), height = std::max(1, options.height);
  Uint32 windowFlags = SDL_WINDOW_OPENGL;
  if (options.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
  // A headless window is first created at least as large as the requested room and shrunk to its
  // real size once the renderer exists: 960x640 with room for 1920x1280 starts at the larger size.
  const int roomWidth = headless_ ? std::max(width, options.headlessRoomWidth) : width;
  const int roomHeight = headless_ ? std::max(height, options.headlessRoomHeight) : height;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, roomWidth,
                             roomHeight, windowFlags);
  if (!window_) {
    TL_LOG_WARN(std::string("no OpenGL window (") + SDL_GetError() + "); trying without OpenGL");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               windowFlags & ~SDL_WINDOW_OPENGL);
  }
  if (!window_) {
    TL_LOG_ERROR(std::string("could not create the window: ") + SDL_GetError());
    // close returns early when there is neither window nor renderer, so the subsystems have to be
    // shut down here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // Runs when the window exists but before the renderer is created, which may take a while.
  if (options.onWindowCreated) options.onWindowCreated();
  sdlRenderer_ = createRenderer(window_, options.vsync && !headless_);
  if (!sdlRenderer_) {
    TL_LOG_WARN(std::string("no OpenGL renderer (") + SDL_GetError() +
                "); falling back to the software renderer, clipping masks will not work");
    // The hint still names OpenGL from above and must be changed before SDL is asked for the
    // software renderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!sdlRenderer_) {
    TL_LOG_ERROR(std::string("could not create a renderer: ") + SDL_GetError());
    close();
    return false;
  }
  const std::string name = getRendererName();
  if (name == "software") TL_LOG_WARN("rendering with the software renderer; clipping masks will not work");
  // The Renderer's constructor probes blend modes and reads the output size, so it needs a working
  // SDL renderer.
  renderer_ = std::make_unique<Renderer>(sdlRenderer_);
  if (roomWidth != width || roomHeight != height) {
    SDL_SetWindowSize(window_, width, height);
    // Collects the window events caused by the shrinking and throws them away, so they do not show
    // up as a resize in the first poll. The frame size is read directly below.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  Director& director = Director::getInstance();
  director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
  // The Director gets a plain pointer; ownership stays here, and close clears the pointer before
  // the Renderer is destroyed.
  director.setRenderer(renderer_.get());
  return true;
}

void SdlBackend::close() {
  // Nothing was opened, so there is no subsystem to shut down either.
  if (!window_ && !sdlRenderer_) return;
  Director& director = Director::getInstance();
  // Textures belong to the renderer: let go of every one before it is destroyed.
  director.purge();
  SpriteFrameCache::getInstance().removeSpriteFrames();
  TextureCache::getInstance().removeAllTextures();
  // Cleared only if it is still this backend's renderer; one set by somebody else stays.
  if (director.getRenderer() == renderer_.get()) director.setRenderer(nullptr);
  // The Renderer goes before the SDL renderer it points to, and that one before its window.
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  sdlRenderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  // Forgetting the fingers and the held button lets a later open start with fresh touch ids.
  fingers_.clear();
  mouseDown_ = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::getRendererName() const {
  SDL_RendererInfo info;
  // Gives an empty name without a renderer or when the query fails, so comparisons with a driver
  // name simply do not match.
  if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0) return "";
  return info.name ? info.name : "";
}

bool SdlBackend::pollEvents(Application* app) {
  SDL_Event event;
  bool keepRunning = true;
  while (SDL_PollEvent(&event)) keepRunning = handleEvent(event, app) && keepRunning;
  return keepRunning;
}

// A window 800 units wide with 1600 pixels of output turns x = 100 into pixel 200 before the
// Director converts it to design points.
Vec2 SdlBackend::mouseToDesign(int x, int y) const {
  // Mouse positions are in window units, which differ from renderer pixels on high-density screens.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
  const float px = ww > 0 ? x * static_cast<float>(pw) / ww : 0.0f;
  const float py = wh > 0 ? y * static_cast<float>(ph) / wh : 0.0f;
  return Director::getInstance().convertToGL(Vec2(px, py));
}

// SDL reports fingers as fractions of the window, 0 to 1, so they scale by the frame size in
// pixels and need no window size.
Vec2 SdlBackend::fingerToDesign(float nx, float ny) const {
  const Size frame = Director::getInstance().getFrameSize();
  return Director::getInstance().convertToGL(Vec2(nx * frame.width, ny * frame.height));
}

// Gives a finger its slot index plus one; 0 is left to the mouse. If fingers A and B hold 1 and 2
// and A lifts, the next finger gets 1 while B keeps 2. An unknown finger gives -1 unless create is
// set.
int SdlBackend::touchIdForFinger(long long fingerId, bool create) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == fingerId) return static_cast<int>(i) + 1;
  }
  if (!create) return -1;
  for (std::size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == -1) {
      fingers_[i] = fingerId;
      return static_cast<int>(i) + 1;
    }
  }
  fingers_.push_back(fingerId);
  return static_cast<int>(fingers_.size());
}

void SdlBackend::releaseFinger(long long fingerId) {
  for (long long& slot : fingers_) {
    // The slot is marked free, not erased: erasing would shift the later slots and change the ids
    // of fingers still down.
    if (slot == fingerId) slot = -1;
  }
}

// Returns false only for a quit request. Events that nothing here reacts to are counted too, so
// they also wake an idle loopOnce.
bool SdlBackend::handleEvent(const SDL_Event& event, Application* app) {
  ++eventsHandled_;
  Director& director = Director::getInstance();
  EventDispatcher& input = director.getEventDispatcher();
  auto toBackground = [&] {
    // Minimising and the system's background event can both report the same change; the flag lets
    // the application hear of it once.
    if (inBackground_) return;
    inBackground_ = true;
    // Touches are cancelled before the application is told. With mouseDown_ cleared as well, the
    // later motion and release of that press are ignored.
    input.cancelAllTouches();
    mouseDown_ = false;
    if (app) app->applicationDidEnterBackground();
  };
  auto toForeground = [&] {
    if (!inBackground_) return;
    inBackground_ = false;
    if (app) app->applicationWillEnterForeground();
  };

  switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          int w = 0, h = 0;
          // The size is read in renderer pixels, since the event itself carries window units.
          SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
          director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
          break;
        }
        case SDL_WINDOWEVENT_MINIMIZED: toBackground(); break;
        case SDL_WINDOWEVENT_RESTORED: toForeground(); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // The left button acts as touch 0, and motion counts as a drag only while it is held.
      mouseDown_ = true;
      input.dispatchTouchBegan(0, mouseToDesign(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input.dispatchTouchMoved(0, mouseToDesign(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release whose press was never seen, or was cancelled on the way to the background, is
      // dropped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      input.dispatchTouchEnded(0, mouseToDesign(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
      input.dispatchTouchBegan(touchIdForFinger(event.tfinger.fingerId, true),
                               fingerToDesign(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION: {
      const int id = touchIdForFinger(event.tfinger.fingerId, false);
      // Motion from a finger without a slot gives -1 and is ignored.
      if (id > 0) input.dispatchTouchMoved(id, fingerToDesign(event.tfinger.x, event.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      const int id = touchIdForFinger(event.tfinger.fingerId, false);
      if (id > 0) input.dispatchTouchEnded(id, fingerToDesign(event.tfinger.x, event.tfinger.y));
      // The slot is freed after the end is dispatched, since the id comes from it.
      releaseFinger(event.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
      // Holding a key makes SDL repeat the press; only the first one is passed on.
      if (!event.key.repeat) {
        if (const int code = keyCodeFor(event.key.keysym.sym); code != KEY_NONE) input.dispatchKeyPressed(code);
      }
      break;
    case SDL_KEYUP:
      if (const int code = keyCodeFor(event.key.keysym.sym); code != KEY_NONE) input.dispatchKeyReleased(code);
      break;
    default: break;
  }
  return true;
}

void SdlBackend::present() {
  if (sdlRenderer_) SDL_RenderPresent(sdlRenderer_);
}

void SdlBackend::runFrame(float dt) {
  Director& director = Director::getInstance();
  if (!director.isAnimating()) return;
  director.mainLoop(dt);
  // With drawing disabled the last picture stays on screen, while mainLoop has still advanced the
  // time.
  if (director.isDrawingEnabled()) present();
}

FrameImage SdlBackend::captureFrame() {
  FrameImage image;
  if (!sdlRenderer_) return image;
  // The scene is drawn anew because the back buffer's contents are not defined after a present.
  // The pixels are therefore read before present is called below.
  Director::getInstance().drawScene();
  // Reading takes pixels from the current target, so the window is selected explicitly.
  SDL_SetRenderTarget(sdlRenderer_, nullptr);
  SDL_GetRendererOutputSize(sdlRenderer_, &image.width, &image.height);
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
    TL_LOG_ERROR(std::string("could not read the frame: ") + SDL_GetError());
    image = FrameImage();
  }
  present();
  return image;
}

bool SdlBackend::saveScreenshot(const std::string& path) { return captureFrame().savePNG(path); }

void SdlBackend::runLoop(Application* app, int frames) {
  Director& director = Director::getInstance();
  constexpr float kFixedStep = 1.0f / 60.0f;
  // With a frame count, each step is exactly 1/60 second whatever the real time, so a run does not
  // depend on the machine's speed. Zero or less runs until quit or the Director ends.
  if (frames > 0) {
    for (int i = 0; i < frames && !director.isEnding(); ++i) {
      if (!pollEvents(app)) break;
      runFrame(kFixedStep);
    }
    return;
  }
  constexpr int kIdleWaitMs = 1000;
  // Starts the clock here so that time spent loading is not charged to the first frame.
  lastFrameCounter_ = SDL_GetPerformanceCounter();
  while (loopOnce(app, kIdleWaitMs)) {
  }
}

bool SdlBackend::waitForEvent(SDL_Event& event, int timeoutMs) {
  // The offscreen driver cannot wait for events: SDL would poll it every millisecond. Headless, a coarser nap
  // does the same with a fiftieth of the wake-ups.
  if (!headless_) return SDL_WaitEventTimeout(&event, timeoutMs) != 0;
  constexpr int kHeadlessNapMs = 50;
  for (int waited = 0; waited < timeoutMs; waited += kHeadlessNapMs) {
    if (SDL_PollEvent(&event)) return true;
    // The last nap is cut to the time left: a timeout of 120 ms sleeps 50, 50 and 20.
    SDL_Delay(static_cast<Uint32>(std::min(kHeadlessNapMs, timeoutMs - waited)));
  }
  // One more look catches an event that arrived during the last nap.
  return SDL_PollEvent(&event) != 0;
}

bool SdlBackend::loopOnce(Application* app, int idleWaitMs) {
  Director& director = Director::getInstance();
  constexpr float kFixedStep = 1.0f / 60.0f;
  if (director.isEnding()) return false;
  // Compared after polling to tell whether this round handled anything; if it did, the wait is
  // skipped and a frame is drawn at once.
  const unsigned long long before = eventsHandled_;
  if (!pollEvents(app)) return false;
  if (!director.isAnimating() || director.isPictureFrozen()) {
    // Nothing moves: sleep until something happens instead of drawing the same picture sixty times a second.
    if (eventsHandled_ == before) {
      SDL_Event event;
      // A timeout changes nothing on screen, so it returns without drawing but keeps the loop
      // going.
      if (!waitForEvent(event, idleWaitMs)) return true;
      // Waiting has already taken this event off the queue, so it must be handled here before the
      // rest are polled.
      if (!handleEvent(event, app) || !pollEvents(app)) return false;
    }
    // Restarts the clock, or the first moving frame would count the idle time as elapsed.
    lastFrameCounter_ = SDL_GetPerformanceCounter();
    // The event may have resumed time, resized or uncovered the window: one frame shows what it changed.
    runFrame(0.0f);
    return !director.isEnding();
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 now = SDL_GetPerformanceCounter();
  // The step is capped at a tenth of a second: after a stall of 3 seconds the game advances by
  // 0.1, not 3.
  const float dt = static_cast<float>(std::min(0.1, (now - lastFrameCounter_) / frequency));
  lastFrameCounter_ = now;
  runFrame(dt);
  // Without vsync (headless, software), keep to about 60 frames a second.
  const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
  // A frame that took 5 ms leaves about 11.67, truncated to a sleep of 11 ms. When vsync has
  // already used up the time, there is no sleep.
  if (spent < kFixedStep) SDL_Delay(static_cast<Uint32>((kFixedStep - spent) * 1000.0));
  return !director.isEnding();
}

}  // namespace tl
