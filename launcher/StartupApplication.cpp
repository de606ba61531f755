/*
 * Supplies the application the desktop host runs: a plain scene with one coloured layer. Launching
 * sets the design resolution, builds the scene and hands it to the shared Director.
 */
#include "launcher/StartupApplication.h"

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

namespace {

// An empty scene on the game's light background, so a screenshot shows that rendering works.
class EmptySceneApplication : public tl::Application {
 public:
  bool applicationDidFinishLaunching() override {
    tl::Director& director = tl::Director::getInstance();
    director.setDesignResolutionSize(960, 1706, tl::ResolutionPolicy::FIXED_HEIGHT);
    tl::Scene* scene = tl::Scene::create();
    scene->addChild(tl::LayerColor::create(tl::Color4B(244, 240, 233, 255)));
    director.runWithScene(scene);
    return true;
  }
  // Background and foreground act as a pair on the same Director: what one stops, the other starts
  // again.
  void applicationDidEnterBackground() override { tl::Director::getInstance().stopAnimation(); }
  void applicationWillEnterForeground() override { tl::Director::getInstance().startAnimation(); }
};

}  // namespace

std::unique_ptr<tl::Application> createStartupApplication() { return std::make_unique<EmptySceneApplication>(); }
