/*
 * Builds the surroundings for the menu tests and drives the menu by touches. SetUp opens the
 * headless app and loads the art; a test may then call useRegistry to swap the level data, and
 * openMenu or openDatabase starts the database from the search paths in force. The navigation
 * helpers tap real nodes and run frames until the menu reports the state they need, so each can
 * follow the one before. They work through menu_, which must point to a living menu. TearDown
 * drops the app before the database and the host.
 */
#include "tests/game/menus/MenusTestSupport.h"
#include "tests/harness/LaunchArt.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/ui/PageView.h"
#include "game/data/GameDB.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleMenuRegistration.h"
#include "game/menus/TitleSubmenu.h"
#include "game/menus/TitleSubmenuItem.h"

namespace {

std::string environment(const char* name) {
  // getenv answers null for an unset variable, and a std::string must not be built from null.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

void MenuTest::SetUp() {
  host_ = std::make_unique<tl::FakeHost>();
  app_ = std::make_unique<tl::test::HeadlessApp>(surface_);
  ASSERT_TRUE(app_->isOpen());
  tl::FileUtils::getInstance().setSearchPaths({environment("TL_ASSET_DIR"), environment("TL_LEVEL_DIR")});
  loadArt();
  registerTitleMenu();  // as the application's start-up does
}

void MenuTest::TearDown() {
  app_.reset();
  GameDB::destoryInstance();
  host_.reset();
  // Empty unless useRegistry ran. The error code keeps a failed removal from throwing.
  if (!registryDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(registryDir_, ignored);
  }
}

void MenuTest::loadArt() { ASSERT_TRUE(tl::test::loadLaunchArt()); }

void MenuTest::useRegistry(const std::map<int, int>& mapCounts) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tl-menus-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's, so it needs the string's own buffer.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  registryDir_ = pattern;
  std::ofstream registry(registryDir_ + "/mapsreg.mdata");
  registry << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<maps>\n";
  // Unlisted worlds are written too, as empty ones, so that each world's position in the file
  // equals its index.
  for (int world = 0; world < kWorldCount; ++world) {
    registry << "  <world name=\"t" << world << "\">\n";
    const auto it = mapCounts.find(world);
    // With {1, 6}, world 1 gets m0 to m5. The end check comes first, as an unlisted world has no
    // count to read.
    for (int map = 0; it != mapCounts.end() && map < it->second; ++map) {
      registry << "    <map name=\"m" << map << "\" s=\"0\" l=\"6\"/>\n";
    }
    registry << "  </world>\n";
  }
  registry << "</maps>\n";
  std::ofstream(registryDir_ + "/mapsdat") << "x0y0i1";
  // Replaces the list from SetUp, which leaves the level directory out. The registry stream is
  // flushed as this function returns, so the database must start after that.
  tl::FileUtils::getInstance().setSearchPaths({environment("TL_ASSET_DIR"), registryDir_});
}

void MenuTest::openDatabase() {
  GameDB* db = GameDB::getInstance();
  tl::FileUtils::waitForAsyncReads();
  ASSERT_TRUE(app_->runUntil(60, [db] { return db->levelDataReady; }));
  databaseOpen_ = true;
}

TitleMenu* MenuTest::openMenu() {
  openDatabase();
  scene_ = tl::Scene::create();
  gameLayer_ = tl::Layer::create();
  scene_->addChild(gameLayer_);
  menu_ = TitleMenu::create();
  EXPECT_NE(menu_, nullptr);
  // A function with a return value cannot use ASSERT, so the null case leaves by hand.
  if (!menu_) return nullptr;
  gameLayer_->addChild(menu_, 300);
  // As the game scene does: the back key goes to the title menu while one is shown.
  auto* keys = tl::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](int key) {
    if (key != tl::KEY_BACK) return;
    // Asks for the shared menu at each key press, because menu_ may be null or out of date by
    // then.
    if (TitleMenu* menu = TitleMenu::getSharedInstance()) backKeyUsed_ = menu->backButtonUsed();
  };
  tl::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, gameLayer_);
  app_->runScene(scene_);
  settle(5);
  return menu_;
}

void MenuTest::relaunch() {
  if (menu_ && menu_->getParent()) menu_->removeFromParent();
  menu_ = nullptr;
  app_->step();
  // The flush comes before the reset, so that the next settings instance finds the marks in the
  // store.
  tl::UserDefaults::getInstance().flush();
  GameDB::destoryInstance();
  tl::UserDefaults::resetInstance();
}

void MenuTest::settle(int frames) { app_->step(frames); }

void MenuTest::tapNode(tl::Node* node) {
  ASSERT_NE(node, nullptr);
  const tl::Size size = node->getContentSize();
  app_->tap(node->convertToWorldSpace(tl::Vec2(size.width / 2, size.height / 2)));
}

void MenuTest::enterCurrentPage() {
  tl::Node* page = menu_->pages[menu_->pageView->getCurrentPageIndex()];
  tapNode(page);
  ASSERT_TRUE(app_->runUntil(120, [&] { return menu_->difficultyMenu->isEnabled(); }));
  settle(60);
}

void MenuTest::arrowTo(int page) {
  // At most twelve taps: a page that is not reached fails the check below instead of looping for
  // ever.
  int guard = 12;
  while (menu_->pageView->getCurrentPageIndex() != page && guard-- > 0) {
    tapNode(menu_->arrowRight);
    settle(40);
  }
  ASSERT_EQ(menu_->pageView->getCurrentPageIndex(), page);
}

void MenuTest::openGrid(int page, int difficulty) {
  arrowTo(page);
  enterCurrentPage();
  tapNode(menu_->difficultyItems[difficulty]);
  ASSERT_TRUE(app_->runUntil(60, [&] { return menu_->mapLayer->isVisible(); }));
  settle(120);
}

TitleSubmenuItem* MenuTest::levelButton(int i) const {
  // Buttons are tagged with their level index; no grid or no such level gives null.
  TitleSubmenu* grid = menu_->getLevelGrid();
  return grid ? static_cast<TitleSubmenuItem*>(grid->getItemLayer()->getChildByTag(i)) : nullptr;
}

tl::Label* MenuTest::levelNumber(int i) const {
  TitleSubmenu* grid = menu_->getLevelGrid();
  return grid ? static_cast<tl::Label*>(grid->getLabelLayer()->getChildByTag(i)) : nullptr;
}

void MenuTest::markDone(int world, int map) {
  GameDB* db = GameDB::getInstance();
  GameWorld& w = *db->worlds.at(world);
  w.getMap(map)->setDone(w.name);
}
