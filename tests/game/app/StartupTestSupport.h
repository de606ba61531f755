#pragma once
// Launches the real application delegate headless over a private data folder, with the generated assets and
// the level data of the test's choosing, and a fake host.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FakeHost.h"
#include "game/app/AppDelegate.h"
#include "tests/harness/HeadlessApp.h"

namespace tl {
class Label;
class Scene;
class Texture2D;
}  // namespace tl

// Holds back every start-up image until the test hands them over, in whatever order it likes.
class HeldImages {
 public:
  AppDelegate::ImageLoader loader();
  std::size_t count() const { return pending_.size(); }
  const std::string& name(std::size_t i) const { return pending_[i].first; }
  // Answers image i with the real texture (loaded now) or with null.
  void deliver(std::size_t i);
  void fail(std::size_t i);

 private:
  std::vector<std::pair<std::string, std::function<void(tl::Texture2D*)>>> pending_;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The shipped level data when there is some, else a small registry of three worlds.
  static std::vector<std::string> defaultLevelFolders();
  static std::string fixture(const std::string& name);

  // Opens the headless surface and searches the generated assets, then `levelFolders`.
  void openApp(const std::vector<std::string>& levelFolders = defaultLevelFolders());
  // Creates the delegate through the init hook and launches it (images from the texture cache unless a loader
  // is given).
  void launch(AppDelegate::ImageLoader loader = {});
  // Lets every image decode and the level data arrive, stepping until the loader has handed over (or
  // `maxFrames` have passed). True when the first real scene runs.
  bool finishLoading(int maxFrames = 600);
  // Closes the surface and the delegate and forgets the loaded settings, as quitting the game would.
  void quit();

  tl::Scene* runningScene() const;
  // The game scene (with its title menu) or the consent scene is the running scene.
  bool gameSceneRuns() const;
  bool consentSceneRuns() const;
  // The label showing `text` below `root` (default: the running scene), or null.
  tl::Label* findLabel(const std::string& text, tl::Node* root = nullptr) const;

  std::string dataDir_;
  std::unique_ptr<tl::FakeHost> host_;
  AppDelegate* delegate_ = nullptr;
  tl::Scene* loadingScene_ = nullptr;
  std::unique_ptr<tl::test::HeadlessApp> app_;
};
