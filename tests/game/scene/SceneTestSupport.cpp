/*
 * Brings the game up for each scene test, opens levels in it and plays them through simulated
 * touches. Levels open by naming the world and map first and then creating the scene, which picks
 * them up as it starts. The helpers turn tiles, cells and buttons into world points and tap there,
 * so input takes the route of a player's touch. The solving helpers read the live board again
 * after every tap, and the waiting ones step frames until the scene's flags and animations settle.
 * The scene, database and director are shared by the whole process, so TearDown has to reset them
 * between tests.
 */
#include "tests/game/scene/SceneTestSupport.h"
#include "tests/harness/LaunchArt.h"

#include <stdlib.h>

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/menus/TitleMenuRegistration.h"

namespace {}  // namespace

void SceneTest::SetUp() {
  // A fixed seed makes draws from the drand48 family repeat from run to run.
  srand48(20240611);
  host_ = std::make_unique<tl::FakeHost>();
  app_ = std::make_unique<tl::test::HeadlessApp>(appOptions_);
  ASSERT_TRUE(app_->isOpen());
  ASSERT_TRUE(tl::test::loadLaunchArt());
  registerTitleMenu();  // as the application's start-up does
  // The database is dropped and made anew so that nothing an earlier test changed carries over.
  GameDB::destoryInstance();
  GameDB* db = GameDB::getInstance();
  // Waiting for the file reads first means that the 60 frames below need not cover slow disk
  // access, only what remains until the data is marked ready.
  tl::FileUtils::waitForAsyncReads();
  ASSERT_TRUE(app_->runUntil(60, [db] { return db->levelDataReady; })) << "the shipped level data did not arrive";
}

// Runs even when SetUp stopped at a failed assertion, so each step has to cope with a half-built
// fixture. The host goes last and is therefore still there while the app, the scene and the
// database are taken down.
void SceneTest::TearDown() {
  tl::Director& director = tl::Director::getInstance();
  // Tests of the idle pause can end with the shared director paused, which would stall the next
  // test.
  if (director.isPaused()) director.resume();
  app_.reset();
  MainScene::clearShared();
  GameDB::destoryInstance();
  tl::UserDefaults::resetInstance();
  host_.reset();
}

// The level has to be named before createScene. The checks at the end make a wrong or unloaded
// level fail here rather than later in a confusing place.
void SceneTest::openLevel(int world, int map) {
  MainScene::openLevelOnStart(world, map);
  app_->runScene(MainScene::createScene());
  app_->step(2);
  ASSERT_NE(scene(), nullptr);
  ASSERT_NE(scene()->getActiveMap(), nullptr);
  ASSERT_EQ(GameDB::getInstance()->activeWorldID, world);
  ASSERT_EQ(GameDB::getInstance()->activeMapID, map);
}

void SceneTest::openLevelPastTheTutorial(int world, int map) {
  openLevel(world, map);
  // A failed ASSERT inside openLevel returns only from openLevel, so this keeps the code below
  // from using a scene that may be null.
  if (::testing::Test::HasFatalFailure()) return;
  // The tutorial runs at Beginner only: the same board loaded once more at another difficulty has no hand.
  GameDB* db = GameDB::getInstance();
  const int difficulty = db->difficulty;
  db->difficulty = 1;
  scene()->loadMap(false);
  // Put back before any frame runs, so the steps below and the test itself see the world's own
  // difficulty.
  db->difficulty = difficulty;
  app_->step(2);
  ASSERT_FALSE(scene()->flags().tutorialActive);
}

GameMap* SceneTest::map() const { return scene() ? scene()->getActiveMap() : nullptr; }

GameTile* SceneTest::tileAt(int col, int row) const { return map() ? map()->getTileAt(col, row) : nullptr; }

tl::Vec2 SceneTest::centreOf(const GameTile* tile) const { return tile->convertToWorldSpaceAR(tl::Vec2(0.0f, 0.0f)); }

// Rows count from the top while y grows upwards, so the row is flipped: with 3 rows of 100-point
// tiles, row 2 has its centre at y = 50 and row 0 at y = 250. The board's transform then adds its
// zoom and place on screen. A map must be loaded.
tl::Vec2 SceneTest::cellCentre(int col, int row) const {
  const tl::Size& tile = GameTile::getTileSize();
  const float x = tile.width * (static_cast<float>(col) + 0.5f);
  const float y = tile.height * (static_cast<float>(map()->rows - row - 1) + 0.5f);
  return scene()->getBoard()->convertToWorldSpace(tl::Vec2(x, y));
}

tl::Vec2 SceneTest::itemCentre(const tl::Node* item) {
  const tl::Size& size = item->getContentSize();
  return item->convertToWorldSpace(tl::Vec2(size.width / 2, size.height / 2));
}

tl::Vec2 SceneTest::buttonCentre(SceneButton button) const { return itemCentre(scene()->getButton(button)); }

void SceneTest::tapTile(int col, int row) {
  GameTile* tile = tileAt(col, row);
  ASSERT_NE(tile, nullptr) << "no tile at " << col << "," << row;
  app_->tap(centreOf(tile));
}

// Answers the first such tile in grid order, or null. Empty cells are null entries in the grid and
// are skipped.
GameTile* SceneTest::turningTile() const {
  for (GameTile* tile : map()->grid) {
    if (tile && tile->possibleRotationNumber() > 1) return tile;
  }
  return nullptr;
}

void SceneTest::press(SceneButton button) { app_->tap(buttonCentre(button)); }

void SceneTest::pressDialogButton(tl::Node* dialog, int tag) {
  ASSERT_NE(dialog, nullptr);
  tl::Node* menu = dialog->getChildByTag(MainScene::kDialogMenuTag);
  ASSERT_NE(menu, nullptr);
  tl::Node* item = menu->getChildByTag(tag);
  ASSERT_NE(item, nullptr) << "no button " << tag;
  app_->tap(itemCentre(item));
}

// Normally one pass is enough: the helper brings the board to its last tap, and that tap is made
// here. The loop goes round again only if the solved flag is still not set, and the guard ends it
// after 400 passes.
void SceneTest::solveByTaps() {
  for (int guard = 0; guard < 400 && !scene()->flags().solvedLatch; ++guard) {
    GameTile* next = solveAllButOneTap();
    if (!next) return;
    app_->tap(centreOf(next));
  }
}

// Gathers the wrong tiles afresh on each pass and taps the first, so a single tile that needs
// three taps gets two here and is then returned. Null means that no tile was wrong, that the board
// was already marked solved, or that 400 passes were not enough.
GameTile* SceneTest::solveAllButOneTap() {
  // Whether one more tap turns `tile` into its solved direction (the tile's own rule for the next direction).
  const auto oneTapSolves = [](GameTile* tile) {
    const int rotations = tile->possibleRotationNumber();
    const int saved = tile->dir;
    // Tries the next direction on the tile itself and puts the old one back afterwards. Directions
    // wrap: 3 goes to 0 for a piece with four looks, and 1 goes to 0 for one with two.
    tile->dir = rotations == 2 ? (saved + 1) % 2 : rotations == 1 ? 0 : (saved + 1) % 4;
    const bool solved = !tile->isHintUsefull(GameType::None);
    tile->dir = saved;
    return solved;
  };
  for (int guard = 0; guard < 400 && !scene()->flags().solvedLatch; ++guard) {
    std::vector<GameTile*> wrong;
    for (GameTile* tile : map()->grid) {
      if (tile && tile->isHintUsefull(GameType::None)) wrong.push_back(tile);
    }
    if (wrong.empty()) return nullptr;
    if (wrong.size() == 1 && oneTapSolves(wrong.front())) return wrong.front();
    app_->tap(centreOf(wrong.front()));
    app_->step(10);  // let the turn finish so that the next touch meets a still tile
  }
  return nullptr;
}

// The flag alone is not enough, since the panel may still be moving and taps on it would miss. The
// ring is optional, and without one only the panel has to be still.
bool SceneTest::waitForLevelEnd(int maxFrames) {
  return app_->runUntil(maxFrames, [this] {
    tl::Node* panel = scene()->getChildByTag(MainScene::kLevelEndPanelTag);
    return panel && scene()->flags().levelEndShowing && panel->getNumberOfRunningActions() == 0 &&
           (!scene()->getExperienceRing() || scene()->getExperienceRing()->getNumberOfRunningActions() == 0);
  });
}

void SceneTest::shot(const std::string& name) {
  const char* folder = std::getenv("TL_SCENE_SHOTS");
  // An unset or empty variable makes this a no-op, so calls can stay in the tests for ordinary
  // runs.
  if (!folder || !*folder) return;
  EXPECT_TRUE(app_->saveScreenshot(std::string(folder) + "/" + name + ".png"));
}
