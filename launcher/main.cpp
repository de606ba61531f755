// The desktop host: parses the command line, answers the game's host methods, opens the window (or an offscreen
// surface), hands the game library its start and runs the main loop.
#include <SDL2/SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/ui/PageView.h"
#include "game/app/AppDelegate.h"
#include "game/app/ApplicationInit.h"
#include "game/menus/TitleMenu.h"
#include "game/scene/MainScene.h"
#include "launcher/AllocatorSettings.h"
#include "launcher/Autoplay.h"
#include "launcher/DesktopHost.h"
#include "launcher/LauncherOptions.h"
#include "launcher/LocalRecords.h"
#include "launcher/SearchPaths.h"
#include "launcher/StrokeAutoplay.h"

namespace {

constexpr int kUsageError = 2;

int usageError(const std::string& message) {
  std::fprintf(stderr, "tubelinker: %s\n%s", message.c_str(), launcherUsage().c_str());
  return kUsageError;
}

bool useDataDir(const std::string& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error || !std::filesystem::is_directory(dataDir)) return false;
  tl::UserDefaults::setStorageDirectory(dataDir);
  return true;
}

int printAchievements() {
  LocalRecords records(LocalRecords::defaultFilePath());
  records.load();
  std::fputs(records.describe().c_str(), stdout);
  return 0;
}

// Autoplay scrambles the boards from this seed, so that a failing run can be repeated.
constexpr long kAutoplaySeed = 20240611;
constexpr int kStartupFrames = 600;
constexpr int kScreenshotSettleFrames = 60;

// One frame of 1/60 s. It first lets every image decode and file read started so far finish, so a fixed number
// of frames shows the same picture on every run, however fast the machine is. False once the run should stop.
// `frameMs`, when given, receives how long the frame itself took, without that wait.
bool runFixedFrame(tl::SdlBackend& backend, tl::Application* app, double* frameMs = nullptr) {
  if (tl::Director::getInstance().isEnding()) return false;
  tl::TextureCache::getInstance().waitForDecodes();
  tl::FileUtils::waitForAsyncReads();
  const auto start = std::chrono::steady_clock::now();
  if (!backend.pollEvents(app)) return false;
  backend.runFrame(1.0f / 60.0f);
  if (frameMs) *frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return true;
}

void runFixedFrames(tl::SdlBackend& backend, tl::Application* app, int frames) {
  for (int i = 0; i < frames && runFixedFrame(backend, app); ++i) {
  }
}

// Plays the --autoplay ranges on the launched game; answers the exit status.
int runAutoplayMode(tl::SdlBackend& backend, tl::Application* app, const LauncherOptions& options) {
  srand48(kAutoplaySeed);
  std::string error;
  auto solutions = loadStoredSolutions(error);
  if (!solutions) {
    std::fprintf(stderr, "tubelinker: autoplay: %s\n", error.c_str());
    return 1;
  }
  // A quit request (SIGTERM, SIGINT or the window closed) ends the run after the frame that saw it.
  Autoplayer* self = nullptr;
  double worstFrameMs = 0;
  Autoplayer player([&] {
    double ms = 0;
    if (!runFixedFrame(backend, app, &ms)) {
      if (self) self->stop();
    } else {
      worstFrameMs = std::max(worstFrameMs, ms);
    }
  });
  self = &player;
  player.setSolutions(std::move(*solutions));
  if (!player.waitForStartup(kStartupFrames, error)) {
    std::fprintf(stderr, "tubelinker: autoplay: %s\n", error.c_str());
    return 1;
  }
  worstFrameMs = 0;  // the frames of play and level ends, not of the start-up
  AutoplaySummary summary;
  if (!options.autoplay.empty()) summary = runAutoplay(options.autoplay, player, stdout);
  if (!options.strokeAutoplay.empty() && !summary.stopped) {
    const AutoplaySummary strokes = runStrokeAutoplay(options.strokeAutoplay, player, stdout);
    summary.failed += strokes.failed;
    summary.stopped = strokes.stopped;
  }
  std::printf("autoplay: worst frame %.2f ms\n", worstFrameMs);
  int status = summary.failed == 0 && !summary.stopped ? 0 : 1;
  if (!options.screenshotPath.empty()) {
    player.step(kScreenshotSettleFrames);  // the level after the last one has popped in
    if (!backend.saveScreenshot(options.screenshotPath)) status = 1;
  }
  return status;
}

// Whether the title menu is up on the running game scene and its pages take touches.
bool titleMenuInteractive() {
  MainScene* shared = MainScene::getSharedScene();
  const TitleMenu* menu = TitleMenu::getSharedInstance();
  const tl::Node* running = tl::Director::getInstance().getRunningScene();
  return shared && shared->isRunning() && shared->getParent() == running && menu && menu->isRunning() &&
         menu->pageView && menu->pageView->isEnabled();
}

// --time-startup: frames in real time, as the main loop runs them, until the first frame that shows the title
// menu taking touches; prints when it was shown. The start-up benchmark compares it with a bare SDL window.
int runStartupTiming(tl::SdlBackend& backend, tl::Application* app, std::chrono::steady_clock::time_point started) {
  using Clock = std::chrono::steady_clock;
  constexpr double kFrame = 1.0 / 60.0;
  Clock::time_point last = Clock::now();
  for (int frame = 0; frame < 60 * 60; ++frame) {
    if (tl::Director::getInstance().isEnding() || !backend.pollEvents(app)) return 1;
    const Clock::time_point now = Clock::now();
    const double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
    last = now;
    backend.runFrame(static_cast<float>(dt));
    if (titleMenuInteractive()) {
      const Clock::time_point shown = Clock::now();
      const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(shown.time_since_epoch());
      std::printf("startup: title menu interactive after %.1f ms (frame %d; monotonic %lld ns)\n",
                  std::chrono::duration<double, std::milli>(shown - started).count(), frame,
                  static_cast<long long>(sinceEpoch.count()));
      return 0;
    }
    const double spent = std::chrono::duration<double>(Clock::now() - now).count();
    if (spent < kFrame) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000.0));
  }
  std::fprintf(stderr, "tubelinker: the title menu did not come up within a minute\n");
  return 1;
}

// Asks the video driver for the surface the game wants; the window created next gets it.
void requestSurface(const SurfaceAttributes& a) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisampleSamples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisampleSamples);
}

int runGame(const LauncherOptions& options, std::chrono::steady_clock::time_point started) {
  tubelinker_application_init();
  AppDelegate* app = tubelinkerAppDelegate();

  // The attributes must be set with the video driver up and before the window exists; the headless driver
  // has to be chosen before that.
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed; an explicit choice still wins
  }
  const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (videoUp) requestSurface(app->initGLContextAttrs());

  tl::BackendOptions window;
  window.title = AppDelegate::kWindowTitle;
  window.headless = options.headless;
  window.width = options.width;
  window.height = options.height;
  // The sheets decode on the workers while the renderer comes up: started before the window, they slowed the
  // loading of the video driver by more than they gained.
  window.onWindowCreated = [] { AppDelegate::prefetchLaunchImages(); };
  tl::SdlBackend backend;
  const bool autoplay = options.autoplaying();
  // Autoplay steps the game's logic only; a screenshot still draws on request.
  tl::Director::getInstance().setDrawingEnabled(!autoplay);
  if (options.world >= 0) MainScene::openLevelOnStart(options.world, options.map);
  int status = 0;
  if (!backend.open(window)) {
    status = 1;
  } else if (!app->applicationDidFinishLaunching()) {
    status = 1;
  } else if (autoplay) {
    status = runAutoplayMode(backend, app, options);
  } else if (options.timeStartup) {
    status = runStartupTiming(backend, app, started);
  } else if (!options.screenshotPath.empty()) {
    runFixedFrames(backend, app, options.frames);
    if (!backend.saveScreenshot(options.screenshotPath)) status = 1;
  } else if (options.framesGiven) {
    runFixedFrames(backend, app, options.frames);
  } else {
    backend.runLoop(app);
  }
  tl::UserDefaults::getInstance().flush();  // the boot count and other unflushed values
  backend.close();                          // the scenes go before the application that made them
  tubelinker_application_shutdown();
  if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  tuneAllocatorForStartup();
  const LauncherOptionsResult parsed = parseLauncherOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return usageError(parsed.error);
  const LauncherOptions& options = parsed.options;
  if (options.help) {
    std::fputs(launcherUsage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tubelinker %s\n", TL_VERSION);
    return 0;
  }
  if (!options.dataDir.empty() && !useDataDir(options.dataDir))
    return usageError("--data-dir \"" + options.dataDir + "\" is not a folder that can be used");
  if (options.achievements) return printAchievements();
  // Autoplay earns experience and marks levels done: unless told where, it keeps that away from the player's
  // own progress.
  std::string throwAwayDir;
  if (options.autoplaying() && options.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tubelinker-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data()) || !useDataDir(pattern)) {
      std::fprintf(stderr, "tubelinker: no temporary folder for the autoplay's progress\n");
      return 1;
    }
    throwAwayDir = pattern;
  }

  tl::FileUtils::getInstance().setSearchPaths(assetSearchPaths());
  DesktopHostOptions host;
  host.headless = options.headless;
  host.euCitizen = options.eu;
  registerDesktopHost(host);
  const int status = runGame(options, started);
  unregisterDesktopHost();
  if (!throwAwayDir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(throwAwayDir, ignored);
  }
  return status;
}
