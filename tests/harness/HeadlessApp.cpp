/*
 * Ties the engine's singletons to one object owned by a test. The constructor redirects the log,
 * points settings and search paths at test folders, purges the director and opens the offscreen
 * backend; the destructor closes the backend first and then settles the log and the settings
 * folder. In between, runScene(), runUntil() and the injector's callback all advance time through
 * step(). Log messages arrive in onLog(), which weighs warnings and errors against the fragments
 * given to expectWarning().
 */
#include "tests/harness/HeadlessApp.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/TextureCache.h"

namespace tl::test {

namespace {
constexpr float kDesignWidth = 960.0f;
constexpr float kDesignHeight = 1706.0f;

// An unset variable and an empty one both add nothing.
void addSearchPathFromEnvironment(const char* variable) {
  if (const char* dir = std::getenv(variable); dir && *dir) FileUtils::getInstance().addSearchPath(dir);
}
}  // namespace

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(const Options& options) {
  // The sink captures this, so the destructor has to put the previous one back before the object
  // goes away. It is installed first so that warnings from the rest of the set-up count too.
  previousSink_ = setLogSink([this](LogLevel level, const std::string& message) { onLog(level, message); });
  if (options.privateSettings) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tl-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, hence the mutable buffer. If it fails,
    // settingsDir_ stays empty and the destructor has no folder to remove.
    if (mkdtemp(pattern.data())) {
      settingsDir_ = pattern;
      UserDefaults::setStorageDirectory(settingsDir_);
      UserDefaults::resetInstance();
    }
  }
  FileUtils::getInstance().setSearchPaths({});
  addSearchPathFromEnvironment("TL_ASSET_DIR");
  addSearchPathFromEnvironment("TL_LEVEL_DIR");

  Director::getInstance().purge();
  Director::getInstance().setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FIXED_HEIGHT);
  BackendOptions backendOptions;
  backendOptions.headless = true;
  backendOptions.width = options.width;
  backendOptions.height = options.height;
  backendOptions.headlessRoomWidth = options.roomWidth;
  backendOptions.headlessRoomHeight = options.roomHeight;
  backendOptions.resizable = false;
  if (!backend_.open(backendOptions)) ADD_FAILURE() << "the offscreen surface could not be opened";
}

HeadlessApp::~HeadlessApp() {
  backend_.close();  // purges the director and drops every texture
  // Checked after the close and before the sink is restored, so a warning logged during teardown
  // can still meet its expectation.
  for (const std::string& fragment : expected_) ADD_FAILURE() << "expected a warning containing \"" << fragment << "\"";
  setLogSink(std::move(previousSink_));
  if (!settingsDir_.empty()) {
    UserDefaults::resetInstance();
    std::error_code ignored;
    std::filesystem::remove_all(settingsDir_, ignored);
  }
}

void HeadlessApp::onLog(LogLevel level, const std::string& message) {
  if (level < LogLevel::Warning) return;
  warnings_.push_back(message);
  // Each message uses up at most one fragment, the earliest added that it contains, so a warning
  // due twice must be expected twice. Returning straight after the erase also avoids using the
  // invalidated iterator.
  for (auto it = expected_.begin(); it != expected_.end(); ++it) {
    if (message.find(*it) != std::string::npos) {
      expected_.erase(it);
      return;
    }
  }
  ADD_FAILURE() << "unexpected " << (level == LogLevel::Error ? "error" : "warning") << ": " << message;
}

void HeadlessApp::expectWarning(const std::string& fragment) { expected_.push_back(fragment); }

void HeadlessApp::runScene(Scene* scene) {
  Director& director = Director::getInstance();
  if (director.getRunningScene()) {
    director.replaceScene(scene);
  } else {
    director.runWithScene(scene);
  }
  step(1);
}

Scene* HeadlessApp::runningScene() const { return Director::getInstance().getRunningScene(); }

void HeadlessApp::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    TextureCache::getInstance().waitForDecodes();
    backend_.runFrame(FRAME_TIME);
    ++frames_;
  }
}

bool HeadlessApp::resize(int width, int height) {
  SDL_Window* window = backend_.getWindow();
  if (!window) return false;
  SDL_SetWindowSize(window, width, height);
  // Handles the window event now, so that the director's frame size can be compared below without
  // running a frame.
  backend_.pollEvents(nullptr);
  const Size frame = Director::getInstance().getFrameSize();
  return static_cast<int>(frame.width) == width && static_cast<int>(frame.height) == height;
}

// With maxFrames 3 the predicate is asked up to four times around three frames; with 0 it is asked
// once and nothing is stepped.
bool HeadlessApp::runUntil(int maxFrames, const std::function<bool()>& predicate) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    step(1);
  }
  return predicate();
}

void HeadlessApp::touchBegan(const Vec2& point, int id) { input_.touchBegan(point, id); }
void HeadlessApp::touchMoved(const Vec2& point, int id) { input_.touchMoved(point, id); }
void HeadlessApp::touchEnded(const Vec2& point, int id) { input_.touchEnded(point, id); }
void HeadlessApp::touchCancelled(const Vec2& point, int id) { input_.touchCancelled(point, id); }
void HeadlessApp::tap(const Vec2& point) { input_.tap(point); }
void HeadlessApp::drag(const Vec2& from, const Vec2& to, int moves) { input_.drag(from, to, moves); }
void HeadlessApp::pressBack() { input_.pressBack(); }

namespace {
// Visits children before their later siblings and never tests the starting node itself. With
// firstOnly, the check at the top of the loop ends every level of the recursion once out holds a
// node.
void collectByTag(Node* node, int tag, std::vector<Node*>& out, bool firstOnly) {
  for (Node* child : node->getChildren()) {
    if (firstOnly && !out.empty()) return;
    if (child->getTag() == tag) out.push_back(child);
    collectByTag(child, tag, out, firstOnly);
  }
}
}  // namespace

Node* HeadlessApp::findByTag(int tag, Node* root) const {
  Node* start = root ? root : runningScene();
  if (!start) return nullptr;
  std::vector<Node*> found;
  collectByTag(start, tag, found, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Node*> HeadlessApp::findAllByTag(int tag, Node* root) const {
  std::vector<Node*> found;
  if (Node* start = root ? root : runningScene()) collectByTag(start, tag, found, false);
  return found;
}

FrameImage HeadlessApp::capture() { return backend_.captureFrame(); }

Vec2 HeadlessApp::designToPixel(const Vec2& designPoint) const {
  return Director::getInstance().convertToUI(designPoint);
}

// Each call captures again; to read many points of one frame, take capture() once and use
// designToPixel().
Color4B HeadlessApp::pixelAt(const Vec2& designPoint) {
  const Vec2 pixel = designToPixel(designPoint);
  return capture().pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

bool HeadlessApp::saveScreenshot(const std::string& path) { return backend_.saveScreenshot(path); }

}  // namespace tl::test
