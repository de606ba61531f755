/*
 * Starts the game and shows a loading screen until its data is there. Launch images load
 * asynchronously, and each success raises loadedCount. loaderTick, scheduled on the loading layer,
 * draws that count as a bar, opens the database once the images are in, and then waits for the
 * level data before it replaces the scene. A failed image leaves the count short, so the loading
 * screen stays up with a message. A completion may arrive after the delegate is gone, so it tests
 * a weak copy of alive_ first.
 */
#include "game/app/AppDelegate.h"

#include <cstdlib>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/Texture2D.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/app/LaunchImages.h"
#include "game/app/StartupRoutes.h"
#include "game/data/FontFiles.h"
#include "game/data/GameDB.h"
#include "game/host/QVInterface.h"
#include "game/stroke/StrokeLevels.h"

namespace {

constexpr float kDesignWidth = 960.0f;
constexpr float kDesignHeight = 1706.0f;
constexpr const char* kLoadingFont = kAsenineFont;
constexpr const char* kMessageFont = kTitilliumFont;
constexpr tl::Color4B kFrameColor(244, 240, 233, 255);
constexpr tl::Color4B kBarColor(19, 187, 165, 255);
// Values of loadedCount at which loaderTick changes what it does: first the images are in, then
// the database is built as one more step.
constexpr int kAllImagesIn = kLaunchImageCount;
constexpr int kDatabaseBuilt = kLaunchImageCount + 1;

void loadThroughTextureCache(const std::string& image, std::function<void(tl::Texture2D*)> completion) {
  tl::TextureCache::getInstance().addImageAsync(image, std::move(completion));
}

}  // namespace

AppDelegate::AppDelegate() : imageLoader_(loadThroughTextureCache), alive_(std::make_shared<bool>(true)) {}

AppDelegate::~AppDelegate() {
  // Expires the weak copies first, so an image that arrives from here on is ignored. Members such
  // as ownView_ are destroyed after this body, so they still exist during end().
  alive_.reset();
  // Chunks belong to the mixer, which must close while SDL is still up.
  tl::AudioEngine::getInstance().end();
}

void AppDelegate::prefetchLaunchImages() {
  for (const LaunchImage& entry : kLaunchImages) tl::TextureCache::getInstance().prefetchImage(entry.image);
}

SurfaceAttributes AppDelegate::initGLContextAttrs() const { return SurfaceAttributes{}; }

bool AppDelegate::applicationDidFinishLaunching() {
  tl::Director& director = tl::Director::getInstance();
  // A renderer already present means a backend was set up elsewhere; otherwise the delegate opens
  // and owns one, and a failure to open ends the launch before any scene is built.
  if (!director.getRenderer()) {
    ownView_ = std::make_unique<tl::SdlBackend>();
    tl::BackendOptions view;
    view.title = kWindowTitle;
    if (!ownView_->open(view)) return false;
  }
  director.setDisplayStats(false);
  director.setDesignResolutionSize(kDesignWidth, kDesignHeight, tl::ResolutionPolicy::FIXED_HEIGHT);
  srand48(static_cast<long>(std::time(nullptr)));
  registerStrokeMode();

  // Must come before the loads: it resets loadedCount and creates the layer on which a load
  // failure is shown, and a loader may answer at once.
  buildLoadingScreen();
  startImageLoads();
  loaderLayer->schedule([this](float dt) { loaderTick(dt); }, kLoaderKey);
  director.runWithScene(static_cast<tl::Scene*>(loaderLayer->getParent()));
  return true;
}

void AppDelegate::buildLoadingScreen() {
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  loadingLabel_ = tl::Label::createWithTTF("Loading...", kLoadingFont, 90, tl::Size(), tl::TextHAlignment::LEFT,
                                           tl::TextVAlignment::TOP);
  loadingLabel_->setColor(tl::Color3B::WHITE);
  loadingLabel_->setPosition(visible.width / 2, visible.height / 2);

  tl::Scene* scene = tl::Scene::create();
  loaderLayer = tl::Layer::create();
  scene->addChild(loaderLayer);
  loaderLayer->addChild(loadingLabel_);

  const tl::Size label = loadingLabel_->getContentSize();
  const tl::Vec2 at = loadingLabel_->getPosition();
  // The frame reaches 2 points past the bar on each side. For a 400 x 100 label the bar is 400 x
  // 25 and the frame 404 x 29, starting 202 to the left of the label's position.
  tl::LayerColor* frame = tl::LayerColor::create(kFrameColor, label.width + 4, label.height * 0.25f + 4);
  frame->setPosition(at.x - (2 + label.width * 0.5f), at.y - label.height);
  progressBar = tl::LayerColor::create(kBarColor, label.width, label.height * 0.25f);
  // Anchored at its left edge, so scaling in x grows the bar to the right.
  progressBar->setIgnoreAnchorPointForPosition(false);
  progressBar->setAnchorPoint(tl::Vec2(0.0f, 0.5f));
  progressBar->setPosition(frame->getPositionX() + 2, frame->getPositionY() + frame->getContentSize().height * 0.5f);
  loaderLayer->addChild(frame, 0);
  loaderLayer->addChild(progressBar, 1);
  progressBar->setScaleX(0.0f);
  loadedCount = 0;
}

void AppDelegate::startImageLoads() {
  arrived_.fill(false);
  for (std::size_t i = 0; i < kLaunchImages.size(); ++i) {
    std::weak_ptr<bool> alive = alive_;
    imageLoader_(kLaunchImages[i].image, [this, alive, i](tl::Texture2D* texture) {
      if (alive.expired()) return;
      onImageLoaded(i, texture);
    });
  }
}

void AppDelegate::onImageLoaded(std::size_t index, tl::Texture2D* texture) {
  // A loader that answers one image twice must not push the count past the images there are.
  if (index >= arrived_.size() || arrived_[index]) return;
  const LaunchImage& entry = kLaunchImages[index];
  // arrived_ stays false after a failure, so a later good answer for the same image still counts.
  if (!texture) {
    reportLoadFailure(entry.image);
    return;
  }
  if (entry.frameList) {
    if (!tl::SpriteFrameCache::getInstance().addSpriteFramesWithFile(entry.frameList, texture)) {
      reportLoadFailure(entry.frameList);
      return;
    }
    texture->setAntiAliasTexParameters();
  }
  arrived_[index] = true;
  ++loadedCount;
}

void AppDelegate::loaderTick(float) {
  if (progressBar) progressBar->setScaleX(static_cast<float>(loadedCount) / kLoadingSteps);
  if (loadedCount == kDatabaseBuilt) {
    if (!gameDataArrived()) return;
    // Unscheduled first, so the boot is counted once and routing is not tried again on each tick
    // if no scene could be built.
    loaderLayer->unschedule(kLoaderKey);
    GameDB::getInstance()->addBootCount();
    routeToFirstScene();
  } else if (loadedCount == kAllImagesIn) {
    // Built here rather than in an image completion: the database reads its registry synchronously.
    GameDB::getInstance();
    // The level data is checked from the next tick on, since one tick takes just one of the two
    // branches.
    loadedCount = kDatabaseBuilt;
  }
}

bool AppDelegate::gameDataArrived() {
  const GameDB* db = GameDB::getInstance();
  // Without worlds there is nothing any scene could show; without level data no map could be played.
  if (db->worlds.empty()) {
    reportLoadFailure("mapsreg.mdata");
    return false;
  }
  if (db->levelDataMissing) {
    reportLoadFailure("mapsdat");
    return false;
  }
  // Not ready and not missing means the data is still on its way; loaderTick asks again on its
  // next run.
  return db->levelDataReady;
}

void AppDelegate::routeToFirstScene() {
  tl::Director& director = tl::Director::getInstance();
  const bool askConsent = startupNeedsConsent();
  tl::Scene* next = askConsent ? createStartupConsentScene() : createStartupGameScene();
  // Returning here keeps the loading scene and the pointers into it, as nothing has been replaced
  // yet.
  if (!next) {
    TL_LOG_ERROR("the first scene could not be built");
    return;
  }
  director.replaceScene(next);
  // The sound device opens on its own thread once this scene has been drawn: opened during the first frames,
  // its library loading and the renderer's would keep waiting for each other.
  tl::MainThreadQueue::getInstance().post([] { tl::AudioEngine::getInstance().start(); });
  if (!askConsent) QVInterface::showPrivacyDialog();
  // The loading scene goes away with the next frame; nothing refers to it afterwards.
  progressBar = nullptr;
  loaderLayer = nullptr;
  loadingLabel_ = nullptr;
  failureLabel_ = nullptr;
}

void AppDelegate::reportLoadFailure(const std::string& file) {
  // gameDataArrived reports the same file on each tick while it is missing; the set lets it be
  // logged once.
  if (!reportedFailures_.insert(file).second) return;
  const std::string message = "Could not load " + file;
  TL_LOG_ERROR(message);
  // The screen shows the first failure alone; later ones, and those after the loading layer is
  // gone, go just to the log.
  if (!loadFailure_.empty() || !loaderLayer) return;
  loadFailure_ = message;
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  failureLabel_ = tl::Label::createWithTTF(message, kMessageFont, 40);
  if (!failureLabel_) return;
  failureLabel_->setColor(tl::Color3B(255, 170, 59));
  failureLabel_->setPosition(visible.width / 2, visible.height / 2 - 200);
  loaderLayer->addChild(failureLabel_, 2);
}

void AppDelegate::applicationDidEnterBackground() {
  tl::Director::getInstance().stopAnimation();
  tl::AudioEngine& audio = tl::AudioEngine::getInstance();
  audio.pauseBackgroundMusic();
  audio.pauseAllEffects();
  // A process in the background may be ended without notice; keep what the store holds.
  tl::UserDefaults::getInstance().flush();
}

void AppDelegate::applicationWillEnterForeground() {
  tl::Director::getInstance().startAnimation();
  tl::AudioEngine& audio = tl::AudioEngine::getInstance();
  audio.resumeBackgroundMusic();
  audio.resumeAllEffects();
}
