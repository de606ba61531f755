/*
 * Feeds hand-made SDL events to the backend and checks what the engine makes of them: touches in
 * design points, key codes, lifecycle calls, a new frame size, the end of the loop. The fixture
 * registers a touch and a keyboard listener that write to logs, and its input tests compare a
 * whole log at the end, so an extra entry fails as surely as a missing one. Further tests cover
 * opening the window and renderer, and the turns of the loop in which a frame is drawn.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/sdl/Renderer.h"
#include "tests/harness/HeadlessApp.h"

using namespace tl;

namespace {

// Keeps the lifecycle calls in the order they came, so that a doubled call shows up in the
// comparison.
class LifecycleLog : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { events.push_back("background"); }
  void applicationWillEnterForeground() override { events.push_back("foreground"); }
  std::vector<std::string> events;
};

struct BackendFixture : ::testing::Test {
  std::vector<std::string> touches;  // outlive the app, whose teardown cancels touches in progress
  std::vector<int> keys;
  test::HeadlessApp app;
  // Members are initialised in the order they are declared, so the app is already constructed when
  // this reference is taken.
  EventDispatcher& input = Director::getInstance().getEventDispatcher();

  void SetUp() override {
    app.runScene(Scene::create());
    auto* touch = EventListenerTouchOneByOne::create();
    // Builds the handler for one phase; it writes "phase id x,y". The casts cut off the fraction,
    // so 479.8125 is logged as 479.
    auto log = [this](const char* phase) {
      return [this, phase](Touch* t, Event*) {
        touches.push_back(std::string(phase) + " " + std::to_string(t->getID()) + " " +
                          std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                          std::to_string(static_cast<int>(t->getLocation().y)));
      };
    };
    // Began has to answer true, or this listener would not hear the moves and the end of the
    // touch. The handlers built by `log` return nothing, hence the wrapper.
    touch->onTouchBegan = [log](Touch* t, Event* e) {
      log("began")(t, e);
      return true;
    };
    touch->onTouchMoved = log("moved");
    touch->onTouchEnded = log("ended");
    input.addEventListenerWithFixedPriority(touch, 1);
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [this](int code) { keys.push_back(code); };
    input.addEventListenerWithFixedPriority(keyboard, 1);
  }

  // For events that keep the loop going, where handleEvent returns true. A quit event returns
  // false and has to be sent directly.
  void send(SDL_Event event, Application* application = nullptr) {
    EXPECT_TRUE(app.backend().handleEvent(event, application));
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: the member to fill in depends on the type, as motion and button events
    // lay out their coordinates differently.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    send(e);
  }
  void keyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    send(e);
  }
};

}  // namespace

TEST_F(BackendFixture, MouseDragsBecomeTouchZeroInDesignPoints) {
  // 540 x 960 pixels show 959.625 x 1706 points: pixel (270, 480) is the centre.
  mouse(SDL_MOUSEMOTION, 10, 10);  // hovering is no touch
  // The scale is 1706 / 960, about 1.777. So x is 270 * 1.777 = 479.8, and y, counted from the
  // bottom, is (960 - 480) * 1.777 = 853.
  mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  mouse(SDL_MOUSEMOTION, 0, 960);
  mouse(SDL_MOUSEBUTTONUP, 540, 0);
  EXPECT_EQ(touches, (std::vector<std::string>{"began 0 479,853", "moved 0 0,0", "ended 0 959,1706"}));
}

TEST_F(BackendFixture, FingersBecomeTouchesOfTheirOwn) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  // SDL's finger id is not passed on: 4242 becomes touch 1, as touch 0 belongs to the mouse.
  e.tfinger.fingerId = 4242;
  e.tfinger.x = 0.5f;
  // Finger positions are fractions of the window, measured from the top. 0.25 leaves three
  // quarters below it: 0.75 * 1706 = 1279.5, logged as 1279.
  e.tfinger.y = 0.25f;
  send(e);
  e.type = SDL_FINGERUP;
  send(e);
  EXPECT_EQ(touches, (std::vector<std::string>{"began 1 479,1279", "ended 1 479,1279"}));
}

TEST_F(BackendFixture, EscapeBackspaceAndTheAndroidBackKeyAreTheBackKey) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) keyUp(key);
  keyUp(SDLK_a);  // keys the game does not know are not delivered
  // Three different keys give one code, and SDLK_a adds no fourth entry.
  EXPECT_EQ(keys, (std::vector<int>{KEY_BACK, KEY_BACK, KEY_BACK}));
}

TEST_F(BackendFixture, MinimisingIsGoingToTheBackground) {
  LifecycleLog lifecycle;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  send(e, &lifecycle);
  send(e, &lifecycle);  // reported once
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  send(e, &lifecycle);
  EXPECT_EQ(lifecycle.events, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(BackendFixture, AResizedWindowKeepsTheFixedHeight) {
  SDL_SetWindowSize(app.backend().getWindow(), 800, 800);
  // The new size arrives through SDL's event queue, so the director learns of it only when the
  // events are polled.
  app.backend().pollEvents(nullptr);
  EXPECT_EQ(Director::getInstance().getFrameSize(), Size(800, 800));
  // The height stays at 1706 and the width follows the window's shape: 800 * 1706 / 800 = 1706.
  EXPECT_FLOAT_EQ(Director::getInstance().getVisibleSize().width, 1706.0f);
  EXPECT_FLOAT_EQ(Director::getInstance().getVisibleSize().height, 1706.0f);
}

TEST_F(BackendFixture, QuitEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  // False tells the caller to leave its loop.
  EXPECT_FALSE(app.backend().handleEvent(e, nullptr));
}

TEST(Backend, TheWindowCreatedHookRunsOnceBetweenTheWindowAndItsRenderer) {
  SdlBackend backend;
  BackendOptions options;
  options.headless = true;
  int calls = 0;
  // Both start as the opposite of what is expected, so a hook that never ran fails the checks.
  bool windowThen = false, rendererThen = true;
  options.onWindowCreated = [&] {
    ++calls;
    windowThen = backend.getWindow() != nullptr;
    rendererThen = backend.getRenderer() != nullptr;
  };
  ASSERT_TRUE(backend.open(options));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(windowThen);
  EXPECT_FALSE(rendererThen);
  backend.close();
}

TEST(Backend, HeadlessRendersWithOpenGL) {
  test::HeadlessApp app;
  // An assertion that ends the test, because the lines below use the renderer.
  ASSERT_TRUE(app.isOpen());
  EXPECT_EQ(app.backend().getRendererName(), "opengl");
  EXPECT_TRUE(app.backend().getRenderer()->supportsCustomBlending());
  const FrameImage frame = app.capture();
  // The capture is measured in window pixels, not in design points.
  EXPECT_EQ(frame.width, 540);
  EXPECT_EQ(frame.height, 960);
}

namespace {

TEST_F(BackendFixture, AFrozenPictureIsDrawnAgainOnlyWhenAnEventComes) {
  Director& director = Director::getInstance();
  // Events still queued from opening the window would count as news and cause a frame in the
  // paused turn below.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  director.pause();
  const auto frames = director.getTotalFrames();
  EXPECT_TRUE(app.backend().loopOnce(nullptr, 5));
  EXPECT_EQ(director.getTotalFrames(), frames) << "paused and nothing happened: no frame";
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  // SDL copies the event into its queue, so the local variable need not live on.
  SDL_PushEvent(&event);
  EXPECT_TRUE(app.backend().loopOnce(nullptr, 5));
  EXPECT_EQ(director.getTotalFrames(), frames + 1) << "an event while paused: one frame";
  director.resume();
  EXPECT_TRUE(app.backend().loopOnce(nullptr, 5));
  EXPECT_EQ(director.getTotalFrames(), frames + 2) << "running: a frame every turn";
  // In the background (a minimised window) nothing is drawn either.
  director.stopAnimation();
  EXPECT_TRUE(app.backend().loopOnce(nullptr, 5));
  EXPECT_EQ(director.getTotalFrames(), frames + 2);
  // The director is one shared instance, so the stopped state is lifted before the test ends.
  director.startAnimation();
}

}  // namespace
