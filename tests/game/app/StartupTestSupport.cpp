/*
 * Backs start-up tests that run the application delegate in a headless app over a temporary data
 * folder. Each test gets its own folder and fake host, opens the app, launches the delegate and
 * steps frames until the loading scene has been replaced. Quitting drops the app, the delegate and
 * the singletons but leaves the folder, so a test can launch again on the settings it saved. Image
 * completions can be held back and answered one by one, with a texture or with null.
 */
#include "tests/game/app/StartupTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/app/ApplicationInit.h"
#include "game/data/GameDB.h"
#include "game/host/ConsentBox.h"
#include "game/scene/MainScene.h"

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Depth first, parent before children: the first match in that order wins, and the node passed in
// is not itself tested.
void collectLabels(tl::Node* node, const std::string& text, tl::Label*& found) {
  for (tl::Node* child : node->getChildren()) {
    if (found) return;
    if (auto* label = dynamic_cast<tl::Label*>(child); label && label->getString() == text) found = label;
    collectLabels(child, text, found);
  }
}

}  // namespace

AppDelegate::ImageLoader HeldImages::loader() {
  // The lambda captures this, so the HeldImages must outlive every copy of the loader.
  return [this](const std::string& image, std::function<void(tl::Texture2D*)> completion) {
    // Entries are never removed, so an index keeps meaning the same image after it has been
    // answered.
    pending_.emplace_back(image, std::move(completion));
  };
}

void HeldImages::deliver(std::size_t i) { pending_[i].second(tl::TextureCache::getInstance().addImage(name(i))); }

void HeldImages::fail(std::size_t i) { pending_[i].second(nullptr); }

void StartupTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tl-app-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dataDir_ = pattern;
  tl::UserDefaults::setStorageDirectory(dataDir_);
  tl::UserDefaults::resetInstance();
  host_ = std::make_unique<tl::FakeHost>();
}

void StartupTest::TearDown() {
  // Quitting comes first, so the host still exists while the app and delegate close, and the final
  // flush precedes the folder's removal.
  quit();
  host_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

std::string StartupTest::fixture(const std::string& name) { return std::string(TL_APP_FIXTURES) + "/" + name; }

std::vector<std::string> StartupTest::defaultLevelFolders() {
  std::vector<std::string> folders;
  if (const std::string shipped = environment("TL_LEVEL_DIR"); !shipped.empty()) folders.push_back(shipped);
  folders.push_back(fixture("levels"));
  return folders;
}

void StartupTest::openApp(const std::vector<std::string>& levelFolders) {
  tl::test::HeadlessApp::Options options;
  options.privateSettings = false;  // the test's own data folder, which outlives a relaunch
  app_ = std::make_unique<tl::test::HeadlessApp>(options);
  std::vector<std::string> paths{environment("TL_ASSET_DIR")};
  paths.insert(paths.end(), levelFolders.begin(), levelFolders.end());
  tl::FileUtils::getInstance().setSearchPaths(paths);
}

void StartupTest::launch(AppDelegate::ImageLoader loader) {
  // A test that wants other level folders calls openApp itself beforehand.
  if (!app_) openApp();
  tubelinker_application_init();
  delegate_ = tubelinkerAppDelegate();
  ASSERT_NE(delegate_, nullptr);
  if (loader) delegate_->setImageLoader(std::move(loader));
  ASSERT_TRUE(delegate_->applicationDidFinishLaunching());
  loadingScene_ = runningScene();
}

bool StartupTest::finishLoading(int maxFrames) {
  tl::TextureCache::getInstance().waitForDecodes();
  // Each of the two waits has its own budget, so the default of 600 allows up to 1200 frames.
  app_->runUntil(maxFrames, [&] { return delegate_->loadedCount >= 8; });
  tl::FileUtils::waitForAsyncReads();
  return app_->runUntil(
      maxFrames, [&] { return runningScene() != loadingScene_ && !tl::Director::getInstance().isInTransition(); });
}

void StartupTest::quit() {
  // As the launcher does on exit: what was written without a flush (the boot count) is kept.
  if (app_) tl::UserDefaults::getInstance().flush();
  app_.reset();  // the scenes go first: their callbacks point into the delegate
  tubelinker_application_shutdown();
  delegate_ = nullptr;
  loadingScene_ = nullptr;
  GameDB::destoryInstance();
  tl::UserDefaults::resetInstance();
}

tl::Scene* StartupTest::runningScene() const { return tl::Director::getInstance().getRunningScene(); }

bool StartupTest::gameSceneRuns() const {
  const MainScene* game = MainScene::getSharedScene();
  // Without the running scene check, a parentless game scene would match a null running scene.
  return game && runningScene() && game->getParent() == runningScene();
}

bool StartupTest::consentSceneRuns() const {
  return runningScene() && runningScene()->getName() == ConsentBox::kSceneName;
}

tl::Label* StartupTest::findLabel(const std::string& text, tl::Node* root) const {
  tl::Label* found = nullptr;
  if (tl::Node* start = root ? root : runningScene()) collectLabels(start, text, found);
  return found;
}
