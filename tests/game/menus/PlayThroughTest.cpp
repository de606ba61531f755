// The whole way through the real game scene, by touches where the player would touch: launch, carousel, a mode,
// a difficulty, a level, solve it, and back to the grid with the level marked done; and the back key on each
// screen.
#include <stdlib.h>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/PageView.h"
#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "game/boards/ExpandMap.h"
#include "game/boards/ModeBoards.h"
#include "game/boards/PathStrokes.h"
#include "game/boards/TouchControlledMap.h"
#include "game/data/ColorTables.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/menus/OneStrokeLevels.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"
#include "game/menus/TitleSubmenu.h"
#include "game/menus/TitleSubmenuItem.h"
#include "game/scene/MainScene.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeLevels.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeScene.h"
#include "game/stroke/StrokeTile.h"
#include "tests/game/menus/MenusTestSupport.h"

namespace {

// Page numbers and mode numbers differ: Loops is page 3 of the carousel but mode 5 in the colour
// tables.
constexpr int kLoopsPage = 3;
constexpr int kLoopsMode = 5;
constexpr int kCrossPathPage = 2;
constexpr int kBlocksPage = 5;

class PlayThrough : public MenuTest {
 protected:
  void TearDown() override {
    // The base goes first, so that the app is closed before the shared scene is cleared. The
    // shared scene, the level source and the stroke database outlive a fixture and would otherwise
    // carry over into the next test.
    MenuTest::TearDown();
    MainScene::clearShared();
    OneStrokeLevels::setSource(nullptr);
    StrokeDB::destoryInstance();
  }

  // The game as the start-up leaves it: the game scene with the title menu over it.
  void launchGame() {
    // A fixed seed makes the drand48 family give the same numbers on each run.
    srand48(7);
    openDatabase();
    app_->runScene(MainScene::createScene());
    settle(5);
    // Here the game scene makes the menu, not the fixture, so openMenu is not used and scene_ and
    // gameLayer_ stay null.
    menu_ = TitleMenu::getSharedInstance();
    ASSERT_NE(menu_, nullptr);
    ASSERT_EQ(menu_->getParent(), MainScene::getSharedScene());
  }

  MainScene* scene() const { return MainScene::getSharedScene(); }

  void tapLevel(int i) {
    TitleSubmenuItem* button = levelButton(i);
    ASSERT_NE(button, nullptr);
    // Aims at the resting place, which stays the same while a button is pressed or growing.
    app_->tap(button->getParent()->convertToWorldSpace(button->restPosition));
  }

  // Turns tiles that are off their solution until the board is solved.
  void solve() {
    // Each round looks for the first tile that is still off and taps it once. A tile that needs
    // three turns is found in three rounds, and the cap of 400 ends a board that does not get
    // solved.
    for (int guard = 0; guard < 400 && !scene()->flags().solvedLatch; ++guard) {
      GameTile* wrong = nullptr;
      for (GameTile* tile : scene()->getActiveMap()->grid) {
        // The grid can hold null cells, so the pointer is tested first.
        if (tile && tile->isHintUsefull(GameType::None)) {
          wrong = tile;
          break;
        }
      }
      // No tile is off but the latch is not set: stop here and let the check below report it.
      if (!wrong) break;
      // The point (0, 0) relative to the anchor is the tile's anchor point.
      app_->tap(wrong->convertToWorldSpaceAR(tl::Vec2(0, 0)));
      // Gives the tap time to take effect before the tiles are looked at again.
      settle(12);
    }
    ASSERT_TRUE(scene()->flags().solvedLatch);
  }

  void pressSceneButton(SceneButton which) {
    tl::MenuItemSprite* button = scene()->getButton(which);
    ASSERT_NE(button, nullptr);
    tapNode(button);
  }
};

TEST_F(PlayThrough, ALevelChosenFromTheMenusIsPlayedAndTheGridShowsItDone) {
  launchGame();
  EXPECT_EQ(menu_->pageView->getCurrentPageIndex(), 1) << "a first launch opens on page 1";
  openGrid(kLoopsPage, 0);
  tapLevel(0);

  // The level is loaded underneath while the menu shrinks away and removes itself.
  ASSERT_TRUE(app_->runUntil(120, [] { return TitleMenu::getSharedInstance() == nullptr; }));
  settle(2);
  GameDB* db = GameDB::getInstance();
  EXPECT_EQ(db->activeWorldID, 1);
  EXPECT_EQ(db->activeMapID, 0);
  ASSERT_NE(scene()->getBoard(), nullptr);
  EXPECT_EQ(scene()->getActiveMap(), db->getActiveMap());
  // The menu has removed itself, so the pointer is dropped. levelButton and the other menu helpers
  // cannot be used until a new menu is fetched.
  menu_ = nullptr;

  solve();
  // The panel comes some time after the latch, so frames are run until it is there, 600 at most.
  ASSERT_TRUE(app_->runUntil(600, [&] { return scene()->getChildByTag(MainScene::kLevelEndPanelTag) != nullptr; }));
  settle(120);
  // The done mark is looked up by the world's name, the same key that markDone uses.
  EXPECT_TRUE(db->getActiveMap()->isDone(db->getActiveWorld()->name));

  pressSceneButton(SceneButton::BackToLevel);
  ASSERT_TRUE(app_->runUntil(60, [] {
    TitleMenu* menu = TitleMenu::getSharedInstance();
    return menu && menu->mapLayer->isVisible();
  }));
  // This is a new menu, made by the scene for the way back, and it must open on the grid without
  // passing through the carousel.
  menu_ = TitleMenu::getSharedInstance();
  settle(60);
  EXPECT_EQ(menu_->headings[2]->getString(), "Beginner");
  EXPECT_EQ(menu_->topLabelIndex, 2);
  ASSERT_NE(levelButton(0), nullptr);
  EXPECT_EQ(levelButton(0)->getColor(), pageColorFor(db->lightsOn, kLoopsMode)) << "level 1 is marked done";
  // Level 2 was not played, so it must not have the done colour.
  EXPECT_NE(levelButton(1)->getColor(), pageColorFor(db->lightsOn, kLoopsMode));
}

TEST_F(PlayThrough, CrossPathFromTheMenusIsSolvedByDragsAndNextOpensTheSecondMap) {
  registerModeBoards();  // as the application's start-up does
  launchGame();
  openGrid(kCrossPathPage, 0);
  tapLevel(0);
  ASSERT_TRUE(app_->runUntil(120, [] { return TitleMenu::getSharedInstance() == nullptr; }));
  settle(60);
  GameDB* db = GameDB::getInstance();
  EXPECT_EQ(db->activeWorldID, 33);
  // The cast gives null for any other kind of board, so the check below also proves that the
  // mode's own board was built.
  auto* board = dynamic_cast<ExpandMap*>(scene()->getBoard());
  ASSERT_NE(board, nullptr);
  menu_ = nullptr;
  // The first board's solution, one branch a drag, where a finger would drag it.
  const struct {
    // A start cell, a step and the number of steps. {3, 0, 0, 1, 3} starts at column 3, row 0 and
    // passes (3, 1) and (3, 2) to end at (3, 3).
    int c, r, dc, dr, length;
  } branches[] = {{0, 0, 1, 0, 2}, {0, 0, 0, 1, 3}, {3, 0, 0, 1, 3}, {2, 3, -1, 0, 1}, {2, 3, 0, -1, 2}};
  for (const auto& b : branches) {
    // Checked before each branch, so the last one must be what solves the board.
    EXPECT_FALSE(scene()->flags().solvedLatch);
    app_->touchBegan(board->cellCentreInWorld(b.c, b.r));
    // Starts at 1 because the start cell has had the touch itself. Each cell gets its own move, so
    // none is jumped over.
    for (int k = 1; k <= b.length; ++k) {
      app_->touchMoved(board->cellCentreInWorld(b.c + b.dc * k, b.r + b.dr * k));
      settle(2);
    }
    app_->touchEnded(board->cellCentreInWorld(b.c + b.dc * b.length, b.r + b.dr * b.length));
    settle(2);
  }
  ASSERT_TRUE(scene()->flags().solvedLatch);
  ASSERT_TRUE(app_->runUntil(600, [&] { return scene()->getChildByTag(MainScene::kLevelEndPanelTag) != nullptr; }));
  settle(120);
  EXPECT_TRUE(db->getActiveMap()->isDone(db->getActiveWorld()->name));
  ASSERT_NE(scene()->getLevelEndNextArrow(), nullptr);
  // The box is not taken for granted: when it is open it is closed first, as the Next arrow is
  // tapped after it.
  if (scene()->flags().nextDialogOpen) {
    // The first level of a new player brings a level-up box; it is closed with its button.
    tl::Node* levelUp = scene()->getChildByTag(MainScene::kNextDialogTag);
    ASSERT_NE(levelUp, nullptr);
    tl::Node* buttons = levelUp->getChildByTag(MainScene::kDialogMenuTag);
    ASSERT_NE(buttons, nullptr);
    tapNode(buttons->getChildByTag(MainScene::kDialogConfirmTag));
    settle(60);
  }
  ASSERT_FALSE(scene()->flags().nextDialogOpen);
  tapNode(scene()->getLevelEndNextArrow());
  ASSERT_TRUE(app_->runUntil(120, [&] { return db->activeMapID == 1; }))
      << "level end showing " << scene()->flags().levelEndShowing << ", dialog " << scene()->flags().nextDialogOpen;
  settle(60);
  // Fetched again, because the old pointer belongs to the first map's board.
  board = dynamic_cast<ExpandMap*>(scene()->getBoard());
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->sources().empty());
  // The second map must open with work left to do and not take over the solved state.
  EXPECT_FALSE(board->isSolved());
}

TEST_F(PlayThrough, BlocksFromTheMenusIsCoveredByDragsThePiecesJumpAndNextOpensTheSecondMap) {
  registerModeBoards();  // as the application's start-up does
  launchGame();
  openGrid(kBlocksPage, 0);
  tapLevel(0);
  ASSERT_TRUE(app_->runUntil(120, [] { return TitleMenu::getSharedInstance() == nullptr; }));
  settle(60);
  GameDB* db = GameDB::getInstance();
  EXPECT_EQ(db->activeWorldID, 45);
  menu_ = nullptr;
  // A function and not a pointer, so that each use asks for the active map's board. It stays right
  // after Next has changed the map.
  const auto board = [this] { return dynamic_cast<DaDMap*>(scene()->getActiveMap()->getModeBoard()); };
  ASSERT_NE(board(), nullptr);
  // The pieces in the order the tutorial hand shows them (the first one not yet in place), each let go where the
  // hand lets go: a point of the map container for each of the first map's pieces.
  const tl::Size& cell = GameTile::getTileSize();
  // Points are given in cells: piece 6 goes four cells to the right and one up from the
  // container's origin. The default case covers the remaining piece.
  const auto dropPoint = [&](int number) {
    switch (number) {
      case 6: return tl::Vec2(4.0f * cell.width, cell.height);
      case 7: return tl::Vec2(cell.width, cell.height);
      case 11: return tl::Vec2(2.5f * cell.width, 0.0f);
      default: return tl::Vec2(2.5f * cell.width, 2.0f * cell.height + cell.height / 3.0f);
    }
  };
  // The jump runs for a limited time, so it is sampled after each drag and on each frame of the
  // wait for the panel. One look at the end could miss it.
  bool jumped = false;
  for (int guard = 0; guard < 12 && board()->canGetHint() != 0; ++guard) {
    // canGetHint answers the piece number plus one, which leaves 0 free for no hint: 7 stands for
    // piece 6.
    const int number = board()->canGetHint() - 1;
    DragableTileCont* piece = board()->getPiece(number);
    ASSERT_NE(piece, nullptr);
    // The drop point is in the map container's space, while touches are in world space.
    const tl::Vec2 to = board()->getMapContainer()->convertToWorldSpace(dropPoint(number));
    app_->drag(board()->getAbsPathOfItem(number), to, 6);
    settle(2);
    jumped = jumped || scene()->flags().levelEndAnimationRunning;
    // Must hold for each piece before the next hint is asked for, as a piece that is not in place
    // would be offered again.
    ASSERT_TRUE(piece->isPlaced()) << "piece " << number;
    settle(20);
  }
  ASSERT_TRUE(scene()->flags().solvedLatch);
  ASSERT_TRUE(app_->runUntil(600, [&] {
    // The predicate is run between frames, which makes it the place to keep watching for the jump.
    jumped = jumped || scene()->flags().levelEndAnimationRunning;
    return scene()->getChildByTag(MainScene::kLevelEndPanelTag) != nullptr;
  }));
  EXPECT_TRUE(jumped) << "the pieces jump before the panel";
  settle(120);
  EXPECT_TRUE(db->getActiveMap()->isDone(db->getActiveWorld()->name));
  if (scene()->flags().nextDialogOpen) {
    tl::Node* levelUp = scene()->getChildByTag(MainScene::kNextDialogTag);
    ASSERT_NE(levelUp, nullptr);
    tl::Node* buttons = levelUp->getChildByTag(MainScene::kDialogMenuTag);
    ASSERT_NE(buttons, nullptr);
    // Closes the box with its own button, because the arrow is tapped next.
    tapNode(buttons->getChildByTag(MainScene::kDialogConfirmTag));
    settle(60);
  }
  ASSERT_NE(scene()->getLevelEndNextArrow(), nullptr);
  tapNode(scene()->getLevelEndNextArrow());
  ASSERT_TRUE(app_->runUntil(120, [&] { return db->activeMapID == 1; }));
  settle(60);
  ASSERT_NE(board(), nullptr);
  EXPECT_FALSE(board()->getPieces().empty());
  EXPECT_FALSE(board()->isSolved());
}

TEST_F(PlayThrough, TheBackKeyWalksBackThroughTheMenusAndOnThePagesAsksToLeave) {
  launchGame();
  openGrid(kLoopsPage, 1);
  // The first press leads from the grid to the difficulties, the second to the pages, and the
  // third is left to the scene.
  app_->pressBack();
  settle(60);
  EXPECT_FALSE(menu_->mapLayer->isVisible());
  EXPECT_TRUE(menu_->difficultyMenu->isEnabled());
  app_->pressBack();
  settle(90);
  EXPECT_TRUE(menu_->pageContainer->isVisible());
  // Still hidden after the second press: a key that the menu has used must not reach the scene as
  // well.
  EXPECT_FALSE(scene()->getExitScreen()->isVisible());
  app_->pressBack();
  settle(30);
  EXPECT_TRUE(scene()->getExitScreen()->isVisible()) << "the pages leave the key to the scene, which asks to quit";
}

TEST_F(PlayThrough, ALevelOpenedOnStartGoesBackToTheGridAndDifficultiesOfItsOwnMode) {
  openDatabase();
  // Color Connect begins at world 41 with Beginner, so 42 is its second set, which the menu heads
  // as Medium.
  const int intermediateColorConnect = 42;
  // Called before the scene is created, since createScene then opens this level instead of the
  // title menu.
  MainScene::openLevelOnStart(intermediateColorConnect, 3);
  app_->runScene(MainScene::createScene());
  settle(5);
  ASSERT_EQ(TitleMenu::getSharedInstance(), nullptr);

  app_->pressBack();  // no line drawn: straight to the level grid
  // No menu has been opened in this run, so the one that appears has to work out its mode and
  // difficulty from the level.
  ASSERT_TRUE(app_->runUntil(60, [] {
    TitleMenu* menu = TitleMenu::getSharedInstance();
    return menu && menu->mapLayer->isVisible();
  }));
  menu_ = TitleMenu::getSharedInstance();
  settle(60);
  EXPECT_EQ(titleModeFor(menu_->selectedMode).title, std::string("Color Connect"));
  EXPECT_EQ(menu_->headings[2]->getString(), "Medium");
  // Opening the grid must leave the world of the level selected.
  EXPECT_EQ(GameDB::getInstance()->activeWorldID, intermediateColorConnect);

  app_->pressBack();
  settle(60);
  ASSERT_TRUE(menu_->difficultyMenu->isEnabled());
  // The heading is set when the difficulties are shown. Here they are reached by going back and
  // not through a page, so a wrong mode would show up in this text.
  auto* heading = static_cast<tl::Label*>(menu_->difficultyLayer->getChildByTag(TitleMenu::kDifficultyHeadingTag));
  EXPECT_EQ(heading->getString(), "Color Connect") << "the difficulties offered are the level's mode's";
}

TEST_F(PlayThrough, TheMenuButtonDuringPlayOpensTheCarouselOnTheModesPage) {
  launchGame();
  openGrid(kLoopsPage, 0);
  tapLevel(2);
  ASSERT_TRUE(app_->runUntil(120, [] { return TitleMenu::getSharedInstance() == nullptr; }));
  settle(10);
  // Unlike BackToLevel, which leads to the grid, this button leads to the carousel.
  pressSceneButton(SceneButton::Menu);
  settle(10);
  menu_ = TitleMenu::getSharedInstance();
  ASSERT_NE(menu_, nullptr);
  EXPECT_TRUE(menu_->pageContainer->isVisible());
  EXPECT_EQ(menu_->pageView->getCurrentPageIndex(), kLoopsPage) << "the page entered last";
  EXPECT_EQ(scene()->getBoard(), nullptr) << "the level is cleared under the menu";
}

TEST_F(PlayThrough, AfterTheLastLevelOfAModeTheLevelEndLeadsToTheTitleMenu) {
  srand48(7);
  openDatabase();
  const int master = 4;  // Loops at Master: no level comes after its last one
  // Map ids run from 0, so the last one is the count less one. An empty world would give -1, which
  // the next check stops.
  const int last = GameDB::getInstance()->worlds.at(master)->getMapCount() - 1;
  ASSERT_GE(last, 0);
  MainScene::openLevelOnStart(master, last);
  app_->runScene(MainScene::createScene());
  settle(5);
  ASSERT_EQ(TitleMenu::getSharedInstance(), nullptr);
  // The case depends on this: with a next map the arrow would open that instead of the menu.
  ASSERT_FALSE(GameDB::getInstance()->hasNextMap());

  solve();
  ASSERT_TRUE(app_->runUntil(600, [&] { return scene()->getChildByTag(MainScene::kLevelEndPanelTag) != nullptr; }));
  settle(150);
  // The first level brings the player a level up; its dialog goes first.
  if (tl::Node* levelUp = scene()->getChildByTag(MainScene::kNextDialogTag)) {
    tl::Node* buttons = levelUp->getChildByTag(MainScene::kDialogMenuTag);
    ASSERT_NE(buttons, nullptr);
    tl::Node* ok = buttons->getChildByTag(MainScene::kDialogConfirmTag);
    // The dialog may come with a confirm button or without one, and in the second case the dismiss
    // button closes it.
    tapNode(ok ? ok : buttons->getChildByTag(MainScene::kDialogDismissTag));
    settle(60);
  }
  tapNode(scene()->getLevelEndNextArrow());
  // The same arrow that opens the next map elsewhere must bring up the menu here.
  ASSERT_TRUE(app_->runUntil(30, [] { return TitleMenu::getSharedInstance() != nullptr; }));
  menu_ = TitleMenu::getSharedInstance();
  settle(10);
  EXPECT_TRUE(menu_->pageContainer->isVisible()) << "the carousel, to choose what comes next";
  EXPECT_EQ(menu_->getParent(), scene());
}

TEST_F(PlayThrough, AOneStrokeLevelFromTheFirstPageIsDrawnToItsEndAndStaysDoneAfterARelaunch) {
  // The stroke mode is registered and any earlier stroke database dropped before the launch, so
  // that the menu's count starts from a new instance.
  registerStrokeMode();
  StrokeDB::destoryInstance();
  launchGame();
  ASSERT_EQ(menu_->pageView->getCurrentPageIndex(), 1);
  // Gives an empty text when the page has no count label, so the comparison fails instead of
  // following a null pointer.
  const auto pageCount = [this] {
    auto* count = dynamic_cast<tl::Label*>(menu_->pages[1]->getChildByTag(TitleMenu::kPageCountTag));
    return count ? count->getString() : std::string();
  };
  EXPECT_EQ(pageCount(), "0/400");
  openGrid(1, 0);
  // Indexes count from 0, so 99 is the hundredth figure.
  ASSERT_NE(levelButton(99), nullptr) << "the grid lists the world's hundred figures";
  tapLevel(0);
  ASSERT_TRUE(app_->runUntil(240, [] {
    StrokeScene* s = StrokeScene::getSharedScene();
    // Past the fade: touches reach the board only once its scene is the running one.
    return s && s->getBoard() && s->getParent() == tl::Director::getInstance().getRunningScene();
  }));
  menu_ = nullptr;
  StrokeScene* stroke = StrokeScene::getSharedScene();
  StrokeMap* board = stroke->getBoard();
  EXPECT_EQ(board->name, "1");
  // The stored stroke, drawn as a finger would.
  const std::vector<StrokeTile*>& dots = board->getDots();
  // Dots are placed in the board's space, and touches need world points.
  const auto at = [board](const StrokeTile* t) { return board->convertToWorldSpace(t->getPosition()); };
  // The touch begins on the first dot, so the loop below starts with the second.
  app_->touchBegan(at(dots.front()));
  settle(1);
  for (std::size_t i = 1; i < dots.size(); ++i) {
    // Four moves for each segment, as a finger gives points on the way and not just at the dots.
    // For dots 100 apart they fall at 25, 50, 75 and 100, the last one on the dot itself.
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
      app_->touchMoved(tl::Vec2::lerp(at(dots[i - 1]), at(dots[i]), t));
      settle(1);
    }
  }
  app_->touchEnded(at(dots.back()));
  ASSERT_TRUE(app_->runUntil(600, [stroke] { return stroke->getChildByTag(StrokeScene::kLevelEndPanelTag); }));
  settle(200);
  if (tl::Node* levelUp = stroke->getChildByTag(StrokeScene::kTopDialogTag)) {
    // A level-up dialog may lie over the panel, and the first child of its menu closes it.
    tapNode(levelUp->getChildByTag(MainScene::kDialogMenuTag)->getChildren().front());
    settle(60);
  }
  tapNode(stroke->getLevelEndNextLabel());
  settle(90);
  // The index counts from 0 and the names from 1, so the second figure has index 1 and name 2.
  EXPECT_EQ(StrokeDB::getInstance()->activeMapIndex, 1);
  EXPECT_EQ(stroke->getBoard()->name, "2");

  tapNode(stroke->getButton(StrokeButton::BackToLevel));
  ASSERT_TRUE(app_->runUntil(200, [] {
    TitleMenu* menu = TitleMenu::getSharedInstance();
    // Waits until the menu is on the running scene, its grid is showing and the stroke scene is
    // gone, so that the taps and checks below meet a finished change of scene.
    return menu && menu->isRunning() && menu->mapLayer->isVisible() && !StrokeScene::getSharedScene();
  }));
  menu_ = TitleMenu::getSharedInstance();
  settle(90);
  const bool on = GameDB::getInstance()->lightsOn;
  EXPECT_EQ(levelButton(0)->getColor(), pageColorFor(on, kOneStrokeMode)) << "level 1 is marked done";
  EXPECT_NE(levelButton(1)->getColor(), pageColorFor(on, kOneStrokeMode));

  // Quit and start again: the mark and the page's count come from the store.
  app_->runScene(tl::Scene::create());
  menu_ = nullptr;  // it went with the game scene
  settle(80);
  // menu_ must be null by now, because relaunch would otherwise call into a menu that is already
  // gone.
  relaunch();
  // relaunch forgets the game database and the settings. The stroke database and the shared scene
  // have to be dropped here, or the mark could come from memory instead of the store.
  StrokeDB::destoryInstance();
  MainScene::clearShared();
  launchGame();
  // Proves that the count was read back: one figure done of 400.
  EXPECT_EQ(pageCount(), "1/400");
  openGrid(1, 0);
  EXPECT_EQ(levelButton(0)->getColor(), pageColorFor(GameDB::getInstance()->lightsOn, kOneStrokeMode));
}

// The line-drawing modes the same way: page, Beginner grid, first level, the stored lines drawn cell by cell where a
// finger would draw them, the level-end panel, Next to the second map.
struct PathPage {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int page;
  int world;
};

// GoogleTest finds this by the argument's type and prints the mode's name instead of the raw bytes
// of the struct.
void PrintTo(const PathPage& p, std::ostream* out) { *out << p.name; }

class PathPlayThrough : public PlayThrough, public ::testing::WithParamInterface<PathPage> {};

TEST_P(PathPlayThrough, FromTheMenusTheLinesAreDrawnToTheLevelEndAndNextOpensTheSecondMap) {
  const PathPage& mode = GetParam();
  registerModeBoards();
  launchGame();
  openGrid(mode.page, 0);
  tapLevel(0);
  ASSERT_TRUE(app_->runUntil(120, [] { return TitleMenu::getSharedInstance() == nullptr; }));
  settle(60);
  GameDB* db = GameDB::getInstance();
  ASSERT_EQ(db->activeWorldID, mode.world);
  // The modes run here share this base class, so one test body can drive each of their boards.
  auto* board = dynamic_cast<TouchControlledMap*>(scene()->getBoard());
  ASSERT_NE(board, nullptr);
  menu_ = nullptr;
  GameMap* map = db->getActiveMap();
  // Turns a cell into the point to touch: its centre in the board's space, then in world space.
  const auto at = [&](const GridCell& cell) {
    return board->convertToWorldSpace(GameTile::cellCentre(cell.col, cell.row, map->rows));
  };
  for (const PathStroke& stroke : solutionStrokes(*map)) {
    // The latch must stay off until the last stroke is drawn, so an early solve fails here.
    EXPECT_FALSE(scene()->flags().solvedLatch);
    app_->touchBegan(at(stroke.front()));
    // The first cell was touched above. The others get one move each, in the stored order, with
    // frames between for the board to follow.
    for (size_t k = 1; k < stroke.size(); ++k) {
      app_->touchMoved(at(stroke[k]));
      settle(2);
    }
    app_->touchEnded(at(stroke.back()));
    settle(2);
  }
  ASSERT_TRUE(scene()->flags().solvedLatch);
  ASSERT_TRUE(app_->runUntil(600, [&] { return scene()->getChildByTag(MainScene::kLevelEndPanelTag) != nullptr; }));
  settle(120);
  EXPECT_TRUE(db->getActiveMap()->isDone(db->getActiveWorld()->name));
  ASSERT_NE(scene()->getLevelEndNextArrow(), nullptr);
  if (scene()->flags().nextDialogOpen) {
    tl::Node* levelUp = scene()->getChildByTag(MainScene::kNextDialogTag);
    ASSERT_NE(levelUp, nullptr);
    tl::Node* buttons = levelUp->getChildByTag(MainScene::kDialogMenuTag);
    ASSERT_NE(buttons, nullptr);
    // Closes the level-up box before the arrow is tapped.
    tapNode(buttons->getChildByTag(MainScene::kDialogConfirmTag));
    settle(60);
  }
  tapNode(scene()->getLevelEndNextArrow());
  ASSERT_TRUE(app_->runUntil(120, [&] { return db->activeMapID == 1; }));
  settle(60);
  // Next has changed the map, so the board is fetched again and must still be a line-drawing one.
  board = dynamic_cast<TouchControlledMap*>(scene()->getBoard());
  ASSERT_NE(board, nullptr);
  // Both the scene's latch and the new map's own state must start unsolved.
  EXPECT_FALSE(scene()->flags().solvedLatch);
  EXPECT_FALSE(db->getActiveMap()->getIsSolved(db->getActiveGameType()));
}

// Each entry pairs a carousel page with the world its Beginner set must open: ColorConnect is page
// 4 and world 41. The last argument names the runs after the mode instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Modes, PathPlayThrough,
                         ::testing::Values(PathPage{"ColorConnect", 4, 41}, PathPage{"OneLine", 6, 37},
                                           PathPage{"NumberMaze", 10, 29}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
