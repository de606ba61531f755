// The desktop host: parses the command line, opens the window (or an offscreen surface), runs the application
// and its main loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "launcher/LauncherOptions.h"
#include "launcher/StartupApplication.h"

namespace {

constexpr int kUsageError = 2;

// Generated assets first, then the committed level data; the environment overrides the build-time folders.
void setSearchPaths() {
  const char* assets = std::getenv("TL_ASSET_DIR");
  const char* levels = std::getenv("TL_LEVEL_DIR");
  tl::FileUtils::getInstance().setSearchPaths(
      {assets && *assets ? assets : TL_DEFAULT_ASSET_DIR, levels && *levels ? levels : TL_DEFAULT_LEVEL_DIR});
}

int usageError(const std::string& message) {
  std::fprintf(stderr, "tubelinker: %s\n%s", message.c_str(), launcherUsage().c_str());
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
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
  if (!options.dataDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error || !std::filesystem::is_directory(options.dataDir))
      return usageError("--data-dir \"" + options.dataDir + "\" is not a folder that can be used");
    tl::UserDefaults::setStorageDirectory(options.dataDir);
  }
  setSearchPaths();

  int status = 0;
  {
    std::unique_ptr<tl::Application> app = createStartupApplication();
    app->initGLContextAttrs();
    tl::BackendOptions window;
    window.headless = options.headless;
    tl::SdlBackend backend;
    if (!backend.open(window)) return 1;
    if (!app->applicationDidFinishLaunching()) {
      status = 1;
    } else if (!options.screenshotPath.empty()) {
      backend.runLoop(app.get(), options.frames);
      if (!backend.saveScreenshot(options.screenshotPath)) status = 1;
    } else {
      backend.runLoop(app.get(), options.framesGiven ? options.frames : 0);
    }
    backend.close();  // the scene goes before the application that made it
  }
  return status;
}
