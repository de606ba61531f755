/*
 * Builds and tears down the scene that the host tests run in, and gives them the actions of a
 * player: tapping, opening the title menu, starting the game again. The singletons outlive a
 * single test, so they are destroyed at both ends and in relaunch(), which keeps the scene but
 * renews the game data and stored settings. The search and measuring helpers work on the live node
 * tree.
 */
#include "tests/game/host/HostTestSupport.h"
#include "tests/harness/LaunchArt.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/data/GameDB.h"
#include "game/host/QVCrossPromoData.h"
#include "game/menus/TitleMenu.h"

namespace {

// Searches depth first in child order and returns the first exact match. The starting node itself
// is not compared, only what lies below it, and hidden labels are found too.
const tl::Label* searchLabel(const tl::Node* node, const std::string& text) {
  for (const tl::Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<const tl::Label*>(child); label && label->getString() == text) return label;
    if (const tl::Label* found = searchLabel(child, text)) return found;
  }
  return nullptr;
}

}  // namespace

HostTest::HostTest() {
  QVCrossPromoData::destoryInstance();
  GameDB::destoryInstance();
  // Without an open app there is no scene, root layer or key listener; the destructor therefore
  // checks the scene before releasing it.
  if (!app.isOpen()) return;
  // What the start-up loads; the promotion's own sheet is left to the promotion.
  EXPECT_TRUE(tl::test::loadLaunchArt());
  GameDB::getInstance();
  scene = tl::Scene::create();
  scene->retain();  // a test may run another scene for a while and come back
  root = tl::Layer::create();
  scene->addChild(root);
  auto* keys = tl::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](int key) {
    if (key != tl::KEY_BACK) return;
    // Keeps what the menu said about the last back key. With no menu showing, the earlier value
    // stays.
    if (TitleMenu* shown = TitleMenu::getSharedInstance()) backKeyUsed = shown->backButtonUsed();
  };
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, root);
  app.runScene(scene);
}

HostTest::~HostTest() {
  if (menu && menu->getParent()) menu->removeFromParent();
  TitleMenu::clearSharedInstance();
  GameDB::destoryInstance();
  QVCrossPromoData::destoryInstance();
  // Runs whatever is still queued for the main thread, so that no leftover callback fires during
  // the next test.
  tl::MainThreadQueue::getInstance().drain();
  // The frames point into textures that go with the surface.
  tl::SpriteFrameCache::getInstance().removeSpriteFrames();
  if (scene) scene->release();
}

GameDB* HostTest::relaunch() {
  if (menu && menu->getParent()) menu->removeFromParent();
  menu = nullptr;
  TitleMenu::clearSharedInstance();
  app.step();
  GameDB::destoryInstance();
  // Queued work is finished before the defaults are reset, and the new GameDB is made last so that
  // it starts from the stored values.
  tl::MainThreadQueue::getInstance().drain();
  tl::UserDefaults::resetInstance();
  QVCrossPromoData::destoryInstance();
  return GameDB::getInstance();
}

void HostTest::answer(const char* method, const char* signature, int value) {
  host.answer(QVInterface::kHostClass, method, signature, value);
}

TitleMenu* HostTest::openTitleMenu() {
  GameDB* db = GameDB::getInstance();
  tl::FileUtils::waitForAsyncReads();
  // The menu is created only once the level data is in. A timeout is recorded as a failure, but
  // the menu is still attempted.
  EXPECT_TRUE(app.runUntil(60, [db] { return db->levelDataReady; }));
  menu = TitleMenu::create();
  if (!menu) return nullptr;
  root->addChild(menu, 300);
  app.step(5);
  return menu;
}

void HostTest::setLightsOn(bool on) { GameDB::getInstance()->setLightsOn(on); }

// Taps the middle of the node's place on screen without asking whether it is visible, so tests can
// also tap where a hidden button was.
void HostTest::tapNode(const tl::Node* node) {
  const tl::Rect rect = worldRect(node);
  app.tap({rect.getMidX(), rect.getMidY()});
}

tl::Label* HostTest::findLabel(const std::string& text, const tl::Node* under) const {
  const tl::Node* start = under ? under : app.runningScene();
  return start ? const_cast<tl::Label*>(searchLabel(start, text)) : nullptr;
}

bool HostTest::showsFrame(const tl::Sprite* sprite, const std::string& frameName) {
  const tl::SpriteFrame* frame = tl::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  // Compares the frame objects, not their names. A null sprite or an unknown frame name gives
  // false.
  return sprite && frame && sprite->getSpriteFrame() == frame;
}

int HostTest::soundsPlayed() { return tl::AudioEngine::getInstance().getPlayCount(); }

// Takes two opposite corners and sorts them, so a mirrored or quarter-turned node still has a
// positive size: corners (300, 50) and (100, 150) give x 100, y 50, width 200, height 100.
tl::Rect HostTest::worldRect(const tl::Node* node) {
  const tl::Size size = node->getContentSize();
  const tl::Vec2 a = node->convertToWorldSpace({0, 0});
  const tl::Vec2 b = node->convertToWorldSpace({size.width, size.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
