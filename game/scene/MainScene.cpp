// The scene's life: creation and the shared instance, building the interface in order, the listeners of the
// enter and exit hooks, the idle pause and quitting.
#include "game/scene/MainScene.h"

#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/host/QVInterface.h"

namespace {

MainScene* sharedScene = nullptr;
std::optional<std::pair<int, int>> startLevel;

constexpr const char* kIdleCheckKey = "MPAUSECHK";

// Set while the engine sleeps because nobody touched the game; shared by every game scene.
bool& idlePausedByGame() {
  static bool paused = false;
  return paused;
}
constexpr const char* kVideoRewardKey = "MVIDEOREWARD";
constexpr const char* kBannerKey = "MBANNERHEIGHT";
constexpr float kIdleSeconds = 5.0f;
constexpr float kTutorialIdleSeconds = 10.0f;

bool isValidLevel(const GameDB& db, int world, int map) {
  return world >= 0 && world < static_cast<int>(db.worlds.size()) && map >= 0 &&
         map < db.worlds[static_cast<std::size_t>(world)]->getMapCount();
}

}  // namespace

tl::Scene* MainScene::createScene() {
  tl::Scene* scene = tl::Scene::create();
  if (MainScene* layer = create()) scene->addChild(layer);
  return scene;
}

MainScene* MainScene::create() {
  auto* scene = new MainScene();
  return tl::finishCreate(scene, scene->init());
}

MainScene* MainScene::getSharedScene() { return sharedScene; }

void MainScene::clearShared() {
  if (sharedScene && TileSceneDelegate::current() == sharedScene) TileSceneDelegate::setCurrent(nullptr);
  sharedScene = nullptr;
}

void MainScene::openLevelOnStart(int world, int map) { startLevel = std::make_pair(world, map); }

MainScene::~MainScene() {
  // A scene that goes away while still shared must not leave the grid model a dangling pointer.
  if (sharedScene == this) clearShared();
  if (TileSceneDelegate::current() == this) TileSceneDelegate::setCurrent(nullptr);
  // The map outlives the scene: it must not keep pointing at a board that goes away with it. (Maps live in
  // the database; without one they are gone already.)
  // A newer scene may already show the same map: then the map is left to it.
  if (board_ && activeMap_ && GameDB::hasInstance() && activeMap_->board == board_) activeMap_->clearTMP();
  if (touchListener_) touchListener_->release();
  if (keyListener_) keyListener_->release();
}

int MainScene::worldID() const { return GameDB::getInstance()->activeWorldID; }
GameType MainScene::gameType() const { return GameDB::getInstance()->getActiveGameType(); }
bool MainScene::lightsOn() const { return GameDB::getInstance()->lightsOn; }
void MainScene::playSE(SoundEffect effect) const { GameDB::getInstance()->playSE(effect); }

bool MainScene::init() {
  if (!tl::Layer::init()) return false;
  flags_ = Flags{};
  lastReportedWorld_ = -1;
  lastReportedMap_ = -1;
  hintedMapID_ = -1;
  sharedScene = this;
  TileSceneDelegate::setCurrent(this);
  visible_ = tl::Director::getInstance().getVisibleSize();

  QVInterface::startBanner();
  buildTopBar();
  cameraContainer_ = tl::Node::create();
  addChild(cameraContainer_, 1);
  buildHelpButton();
  buildTopLabels();
  buildButtonBar();
  buildBackToLevelButton();
  buildNextButton();
  computePlayAreas(0.0f);
  cameraContainer_->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  buildDragTray();
  buildExitScreen();
  buildKeptDialogs();
  buildHideMenuOverlay();
  buildExitScreenContent();
  buildNotConnectedLabel();
  buildBlocksColorBar();

  GameDB* db = GameDB::getInstance();
  std::optional<std::pair<int, int>> level = std::exchange(startLevel, std::nullopt);
  if (level && !isValidLevel(*db, level->first, level->second)) {
    TL_LOG_WARN("No map " + std::to_string(level->second) + " in world " + std::to_string(level->first) +
                " to open; the game opens as usual");
    level.reset();
  }
  if (level) {
    db->setDifficulty(difficultyOfWorld(level->first));
    db->setActiveWorldID(level->first);
    db->setActiveMapID(level->second);
  }
  updateHintNumber();
  loadMap(false);
  updateColors();
  // The game opens on the title menu over an empty board (should the menu fail, the level stays playable).
  if (!level) {
    buttonMenu_->setVisible(false);
    if (openTitleMenu(false)) {
      clearMap();
      infoMenu_->setVisible(false);
    } else {
      buttonMenu_->setVisible(true);
    }
  }

  schedule([this](float dt) { updateVideoReward(dt); }, 0.0f, kVideoRewardKey);
  schedule([this](float dt) { updateBannerHeight(dt); }, 0.0f, kBannerKey);
  preparePauseFunction();
  return true;
}

void MainScene::onEnter() {
  tl::Layer::onEnter();
  tl::EventDispatcher& dispatcher = tl::Director::getInstance().getEventDispatcher();
  if (!touchListener_) {
    // Hears every touch without taking it from anybody: only the idle pause listens.
    touchListener_ = tl::EventListenerTouchOneByOne::create();
    touchListener_->retain();
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](tl::Touch*, tl::Event*) {
      userTookAction();
      return true;
    };
    touchListener_->onTouchMoved = [this](tl::Touch*, tl::Event*) { userTookAction(); };
    touchListener_->onTouchEnded = [this](tl::Touch*, tl::Event*) { userTookAction(); };
    touchListener_->onTouchCancelled = [this](tl::Touch*, tl::Event*) { userTookAction(); };
    dispatcher.addEventListenerWithFixedPriority(touchListener_, -1);
  }
  if (!keyListener_) {
    keyListener_ = tl::EventListenerKeyboard::create();
    keyListener_->retain();
    keyListener_->onKeyReleased = [this](int keyCode) {
      if (keyCode != tl::KEY_BACK) return;
      userTookAction();
      deviceBackPressed();
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keyListener_, this);
  }
}

void MainScene::onExit() {
  tl::EventDispatcher& dispatcher = tl::Director::getInstance().getEventDispatcher();
  const auto drop = [&dispatcher](auto*& listener) {
    if (!listener) return;
    dispatcher.removeEventListener(listener);
    listener->release();
    listener = nullptr;
  };
  drop(touchListener_);
  drop(keyListener_);
  tl::Layer::onExit();
}

void MainScene::preparePauseFunction() {
  idleSeconds_ = 0.0f;
  // The pause belongs to the engine, not to one scene: a scene made while the game sleeps must still wake it.
  if (!tl::Director::getInstance().isPaused()) idlePausedByGame() = false;
  schedule(
      [this](float dt) {
        tl::Director& director = tl::Director::getInstance();
        // Resumed by someone else (the host's lifecycle): the idle pause is over.
        if (idlePausedByGame() && !director.isPaused()) idlePausedByGame() = false;
        if (idlePausedByGame() || director.isPaused()) {
          idleSeconds_ = 0.0f;
          return;
        }
        idleSeconds_ += dt;
        const float limit = flags_.tutorialActive ? kTutorialIdleSeconds : kIdleSeconds;
        if (idleSeconds_ > limit) {
          idlePausedByGame() = true;
          director.pause();
        }
      },
      0.0f, kIdleCheckKey);
}

void MainScene::userTookAction() {
  idleSeconds_ = 0.0f;
  tl::Director& director = tl::Director::getInstance();
  if (idlePausedByGame() && director.isPaused()) {
    idlePausedByGame() = false;
    director.resume();
  }
}

void MainScene::updateVideoReward(float) {
  if (!QVInterface::getVideoReward()) return;
  GameDB* db = GameDB::getInstance();
  db->setHints(db->hints + 1);
  if (MainScene* shared = getSharedScene()) shared->updateHintNumber();
}

void MainScene::menuCloseCallback() {
  removeTitleMenu();
  if (board_) {
    if (activeMap_) activeMap_->clearTMP();
    board_->removeAllChildren();
    board_->removeFromParent();
    board_ = nullptr;
  }
  activeMap_ = nullptr;
  unscheduleAllCallbacks();
  GameDB::destoryInstance();
  removeAllChildren();
  clearShared();
  tl::Director::getInstance().end();
}
