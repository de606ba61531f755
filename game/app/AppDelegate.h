#pragma once
// The application delegate: what the host notifies at launch, on going to the background and on coming back.
// Launching shows the loading screen, loads the sprite sheets and bitmap-font pages in the background, builds the
// game database on the frame after the last image, waits for the level data, counts the boot and routes to the
// first real scene.
//
// A file that cannot be loaded leaves the loader waiting, as it must (nothing can be played without it), but
// the loading screen then says which file it was instead of standing still without a word.
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Application.h"
#include "game/app/LaunchImages.h"

namespace tl {
class Label;
class Layer;
class LayerColor;
class SdlBackend;
class Texture2D;
}  // namespace tl

// Bits the rendering surface is asked for before it is created.
struct SurfaceAttributes {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int multisampleSamples = 0;
};

class AppDelegate : public tl::Application {
 public:
  static constexpr const char* kWindowTitle = "Tubelinker";
  static constexpr const char* kLoaderKey = "APPLOADER_S";
  // Steps the progress bar is divided into; it stands at 8 of them while the level data is read.
  static constexpr float kLoadingSteps = 9.0f;

  // Starts one image load; `completion` gets the texture, or null when the image could not be loaded.
  using ImageLoader = std::function<void(const std::string& image, std::function<void(tl::Texture2D*)> completion)>;

  AppDelegate();
  ~AppDelegate() override;

  // What the rendering surface should offer; the host applies it before creating the surface.
  SurfaceAttributes initGLContextAttrs() const;

  // Starts decoding the launch images in the texture cache before the window exists, so that the loads of the
  // launch sequence find them decoded; the host calls it before it makes the window. Nothing else changes: the
  // loads are still requested, and completed, as the launch sequence says.
  static void prefetchLaunchImages();

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Replaces the texture cache as the source of the start-up images (tests deliver completions themselves).
  // Call before launching.
  void setImageLoader(ImageLoader loader) { imageLoader_ = std::move(loader); }

  // One loader step; scheduled every frame on loaderLayer under kLoaderKey until the first real scene runs.
  void loaderTick(float dt);

  // The loading-screen message naming the first file that could not be loaded; "" while all is well.
  const std::string& getLoadFailure() const { return loadFailure_; }

  // Finished loading steps: 0 at launch, 7 when every image has arrived, 8 once the game database exists.
  int loadedCount = 0;
  // The filling bar of the loading screen (a child of loaderLayer).
  tl::LayerColor* progressBar = nullptr;
  // Carries the loading label, frame and bar; the loader tick runs on it.
  tl::Layer* loaderLayer = nullptr;

 private:
  void buildLoadingScreen();
  void startImageLoads();
  void onImageLoaded(std::size_t index, tl::Texture2D* texture);
  // Answers true when the data the first scene needs is in; reports what is missing otherwise.
  bool gameDataArrived();
  void routeToFirstScene();
  void reportLoadFailure(const std::string& file);

  ImageLoader imageLoader_;
  std::array<bool, kLaunchImageCount> arrived_{};
  tl::Label* loadingLabel_ = nullptr;
  tl::Label* failureLabel_ = nullptr;
  std::string loadFailure_;
  std::set<std::string> reportedFailures_;
  // Made only when the host did not provide a view before launching.
  std::unique_ptr<tl::SdlBackend> ownView_;
  // Lets image completions that arrive after the delegate is gone do nothing.
  std::shared_ptr<bool> alive_;
};
