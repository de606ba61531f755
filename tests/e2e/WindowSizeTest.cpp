// Every screen fits every window: at phone, tablet and desktop sizes the title menu, the difficulty menu, the
// level grid, a level and a dialog are wholly on the screen, their buttons do not overlap, and the menus that
// wait off the screen are wholly off it. Resizing the window while the game runs lays the running screen out
// again and keeps where the player was.
//
// With TL_SCREENSHOT_DIR set, each screen is also saved there as "<width>x<height>_<screen>.png" for a look.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/PageView.h"
#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "game/grid/GameMap.h"
#include "game/host/QVInterface.h"
#include "game/menus/OptionsPanel.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleSubmenu.h"
#include "game/scene/DragTile.h"
#include "game/scene/MainScene.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeScene.h"
#include "tests/e2e/E2eGame.h"

namespace {

struct WindowSize {
  int width;
  int height;
};

std::string nameOf(const WindowSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

tl::Rect worldRect(const tl::Node* node) {
  const tl::Size s = node->getContentSize();
  return node->getNodeToWorldTransform().apply(tl::Rect(0, 0, s.width, s.height));
}

bool shownOnScreen(const tl::Node* node) {
  for (const tl::Node* n = node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// Half a point of rounding either way.
constexpr float kSlack = 0.5f;

class WindowSizeTest : public E2eGame {
 protected:
  tl::Size visible() const { return tl::Director::getInstance().getVisibleSize(); }
  TitleMenu* menu() const { return TitleMenu::getSharedInstance(); }

  void expectOnScreen(const tl::Node* node, const std::string& what) {
    ASSERT_NE(node, nullptr) << what;
    const tl::Rect r = worldRect(node);
    const tl::Size v = visible();
    EXPECT_TRUE(r.getMinX() >= -kSlack && r.getMaxX() <= v.width + kSlack && r.getMinY() >= -kSlack &&
                r.getMaxY() <= v.height + kSlack)
        << what << " at x " << r.getMinX() << ".." << r.getMaxX() << ", y " << r.getMinY() << ".." << r.getMaxY()
        << " on a screen of " << v.width << " x " << v.height;
  }

  void expectOffScreen(const tl::Node* node, const std::string& what) {
    ASSERT_NE(node, nullptr) << what;
    const tl::Rect r = worldRect(node);
    const tl::Size v = visible();
    EXPECT_TRUE(r.getMaxX() <= kSlack || r.getMinX() >= v.width - kSlack || r.getMaxY() <= kSlack ||
                r.getMinY() >= v.height - kSlack)
        << what << " peeks in at x " << r.getMinX() << ".." << r.getMaxX() << " on a screen " << v.width << " wide";
  }

  // No two of `nodes` overlap, nor come closer than `gap` across.
  void expectApart(const std::vector<const tl::Node*>& nodes, const std::string& what, float gap = 0.0f) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      for (std::size_t j = i + 1; j < nodes.size(); ++j) {
        const tl::Rect a = worldRect(nodes[i]), b = worldRect(nodes[j]);
        const bool overlap = a.getMinX() < b.getMaxX() + gap - kSlack && b.getMinX() < a.getMaxX() + gap - kSlack &&
                             a.getMinY() < b.getMaxY() - kSlack && b.getMinY() < a.getMaxY() - kSlack;
        EXPECT_FALSE(overlap) << what << ": items " << i << " and " << j << " overlap";
      }
    }
  }

  void shoot(const std::string& screen) {
    const char* dir = std::getenv("TL_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    const tl::Size frame = tl::Director::getInstance().getFrameSize();
    const std::string file = std::string(dir) + "/" + std::to_string(static_cast<int>(frame.width)) + "x" +
                             std::to_string(static_cast<int>(frame.height)) + "_" + screen + ".png";
    EXPECT_TRUE(app_->saveScreenshot(file)) << file;
  }

  void settle(int frames = 120) { app_->step(frames); }

  tl::Vec2 centreOf(const tl::Node* node) const {
    const tl::Rect r = worldRect(node);
    return {r.getMidX(), r.getMidY()};
  }

  // ---- the screens, each checked where it stands ----

  void checkPages() {
    TitleMenu* m = menu();
    ASSERT_NE(m, nullptr);
    std::vector<const tl::Node*> bar;
    for (const tl::Node* item : {m->lightsOnItem, m->lightsOffItem, m->leaderboardsItem, m->optionsItem}) {
      if (!shownOnScreen(item)) continue;
      expectOnScreen(item, "bottom-bar button");
      bar.push_back(item);
    }
    EXPECT_EQ(bar.size(), 3u);
    expectApart(bar, "bottom bar");
    expectOnScreen(m->arrowLeft, "left arrow");
    expectOnScreen(m->arrowRight, "right arrow");
    const tl::Node* page = m->pages[static_cast<std::size_t>(m->getCurrentPage())];
    expectOnScreen(page, "current page");
    // The arrows stand beside the page, not on it.
    expectApart({m->arrowSprites[0], page, m->arrowSprites[2]}, "left arrow, page and right arrow");
    expectOnScreen(m->headings[0], "heading");
    for (const tl::Node* item : m->difficultyItems) expectOffScreen(item, "waiting difficulty item");
  }

  void checkDifficultyMenu() {
    TitleMenu* m = menu();
    ASSERT_TRUE(m->difficultyMenu->isEnabled());
    std::vector<const tl::Node*> items(m->difficultyItems.begin(), m->difficultyItems.end());
    for (const tl::Node* item : items) expectOnScreen(item, "difficulty item");
    expectApart(items, "difficulty items");
    expectOnScreen(m->difficultyLayer->getChildByTag(TitleMenu::kDifficultyHeadingTag), "difficulty heading");
    expectOnScreen(m->difficultyCloseItem, "close button");
  }

  void checkGrid() {
    TitleMenu* m = menu();
    ASSERT_TRUE(m->mapLayer->isVisible());
    TitleSubmenu* grid = m->getLevelGrid();
    ASSERT_NE(grid, nullptr);
    std::vector<const tl::Node*> firstRow;
    int shown = 0;
    const tl::Size v = visible();
    for (tl::Node* button : grid->getItemLayer()->getChildren()) {
      if (!button->isVisible()) continue;
      const tl::Rect r = worldRect(button);
      // Rows scroll under the bars; across, every button is on the screen.
      EXPECT_GE(r.getMinX(), -kSlack) << "level " << button->getTag() + 1;
      EXPECT_LE(r.getMaxX(), v.width + kSlack) << "level " << button->getTag() + 1;
      if (button->getTag() < 5) firstRow.push_back(button);
      ++shown;
    }
    EXPECT_GT(shown, 5);
    expectApart(firstRow, "first grid row");
    expectOnScreen(m->gridCloseItem, "grid close button");
  }

  void checkLevel() {
    MainScene* s = scene();
    ASSERT_NE(s, nullptr);
    std::vector<const tl::Node*> bar;
    for (SceneButton b : {SceneButton::LightOn, SceneButton::LightOff, SceneButton::Menu, SceneButton::Hint,
                          SceneButton::Restart, SceneButton::Undo, SceneButton::Back}) {
      const tl::Node* item = s->getButton(b);
      if (!shownOnScreen(item)) continue;
      expectOnScreen(item, "button-bar button");
      bar.push_back(item);
    }
    EXPECT_GE(bar.size(), 3u);
    expectApart(bar, "button bar", kBarGap);
    expectOnScreen(s->getButton(SceneButton::Next), "Next");
    ASSERT_NE(s->getBoard(), nullptr);
    expectOnScreen(s->getBoard(), "board");
    expectBeforeBadge({s->getModeLabel(), s->getLevelLabel()}, s->getLevelBadge());
  }

  // The mode's name and the level's end before the level badge in the middle of the top.
  void expectBeforeBadge(const std::vector<const tl::Label*>& labels, const tl::Node* badge) {
    for (const tl::Label* label : labels) {
      EXPECT_LE(worldRect(label).getMaxX(), worldRect(badge).getMinX())
          << label->getString() << " runs under the badge";
    }
  }

  // A Blocks level with a full tray: the board, the pieces waiting in the tray and the button bar.
  void checkBlocksLevel() {
    checkLevel();
    const auto* blocks = dynamic_cast<const DaDMap*>(scene()->getActiveMap()->getModeBoard());
    ASSERT_NE(blocks, nullptr);
    const std::vector<DragableTileCont*> pieces = blocks->getPieces();
    ASSERT_FALSE(pieces.empty());
    for (const DragableTileCont* piece : pieces) expectOnScreen(piece, "tray piece");
  }

  // A Pipe Connect level: every tray slot and its counter on the screen and apart from their neighbours, each
  // piece at home on its slot; a touch on the outermost slot with a piece lifts that piece, and let go over the
  // tray it goes back to the slot.
  void checkPipeConnectTray() {
    MainScene* s = scene();
    ASSERT_TRUE(shownOnScreen(s->getDragTray()));
    std::vector<const tl::Node*> slots;
    std::vector<const tl::Node*> counters;
    for (int slot = 0; slot < MainScene::kTraySlotCount; ++slot) {
      const std::string what = "tray slot " + std::to_string(slot);
      const tl::Sprite* sprite = s->getTraySlotSprite(slot);
      expectOnScreen(sprite, what);
      expectOnScreen(s->getTrayCounterLabel(slot), what + "'s counter");
      slots.push_back(sprite);
      counters.push_back(s->getTrayCounterLabel(slot));
      const DragTile* drag = s->getDragTile(slot);
      const tl::Vec2 home = drag->getParent()->convertToWorldSpace(drag->getHomePosition());
      EXPECT_NEAR(home.x, centreOf(sprite).x, 1.0f) << what << "'s piece is at home elsewhere";
      EXPECT_NEAR(home.y, centreOf(sprite).y, 1.0f) << what << "'s piece is at home elsewhere";
    }
    expectApart(slots, "tray slots");
    expectApart(counters, "tray counters");

    int outer = -1;
    for (int slot = 0; slot < MainScene::kTraySlotCount && outer < 0; ++slot) {
      if (s->getDragCounterAt(slot) > 0) outer = slot;
    }
    ASSERT_GE(outer, 0);
    DragTile* drag = s->getDragTile(outer);
    const tl::Vec2 at = centreOf(s->getTraySlotSprite(outer));
    app_->touchBegan(at);
    app_->step(1);
    EXPECT_TRUE(drag->isDragging()) << "a touch on slot " << outer << " does not lift its piece";
    app_->touchMoved(at + tl::Vec2(20.0f, 0.0f));
    app_->step(1);
    app_->touchEnded(at + tl::Vec2(20.0f, 0.0f));
    app_->step(30);
    EXPECT_FALSE(drag->isDragging());
    EXPECT_EQ(drag->getPosition(), drag->getHomePosition()) << "the piece did not go home";
  }

  void checkStrokeLevel() {
    StrokeScene* s = StrokeScene::getSharedScene();
    ASSERT_NE(s, nullptr);
    std::vector<const tl::Node*> bar;
    for (StrokeButton b : {StrokeButton::LightOn, StrokeButton::LightOff, StrokeButton::Menu, StrokeButton::Restart,
                           StrokeButton::Undo, StrokeButton::Hint}) {
      const tl::Node* item = s->getButton(b);
      if (!shownOnScreen(item)) continue;
      expectOnScreen(item, "button-bar button");
      bar.push_back(item);
    }
    // A dialog hides the bar and the help button.
    if (s->getButtonMenu()->isVisible()) {
      EXPECT_GE(bar.size(), 4u);
    }
    expectApart(bar, "button bar", kBarGap);
    expectOnScreen(s->getButton(StrokeButton::Next), "Next");
    expectOnScreen(s->getButton(StrokeButton::Info), "help button");
    ASSERT_NE(s->getBoard(), nullptr);
    expectOnScreen(s->getBoard(), "board");
    expectBeforeBadge({s->getModeLabel(), s->getLevelLabel()}, s->getLevelBadge());
  }

  // From the one-stroke page through its difficulty menu and grid to map `map` of difficulty `difficulty`.
  void openStrokeLevel(int difficulty, int map) {
    launchToTitle();
    settle(60);
    menu()->enterCategoryMenu(kOneStrokeMode);
    settle(150);
    ASSERT_TRUE(menu()->difficultyMenu->isEnabled());
    app_->tap(centreOf(menu()->difficultyItems[static_cast<std::size_t>(difficulty)]));
    settle(150);
    const tl::Node* button = menu()->getLevelGrid()->getItemLayer()->getChildByTag(map);
    ASSERT_NE(button, nullptr);
    app_->tap(centreOf(button));
    ASSERT_TRUE(app_->runUntil(300, [] {
      const StrokeScene* s = StrokeScene::getSharedScene();
      return s && s->isRunning() && s->getBoard();
    }));
    settle(120);
  }

  // From the pages into the difficulty menu of the Loops page, its grid and its first level, with a dialog on it.
  void walkThroughScreens(const WindowSize& size) {
    const std::string at = " at " + nameOf(size);
    SCOPED_TRACE(at);
    launchToTitle();
    settle(60);
    for (int i = 0; i < 2; ++i) {
      app_->tap(centreOf(menu()->arrowRight));
      settle(45);
    }
    ASSERT_EQ(menu()->getCurrentPage(), kLoopsPage);
    checkPages();
    shoot("title");

    app_->tap(centreOf(menu()->pages[kLoopsPage]));
    settle(150);
    checkDifficultyMenu();
    shoot("difficulty");

    app_->tap(centreOf(menu()->difficultyItems[0]));
    settle(150);
    for (const tl::Node* item : menu()->difficultyItems) expectOffScreen(item, "difficulty item after the choice");
    checkGrid();
    shoot("grid");

    app_->tap(centreOf(menu()->getLevelGrid()->getItemLayer()->getChildByTag(0)));
    ASSERT_TRUE(app_->runUntil(300, [] { return TitleMenu::getSharedInstance() == nullptr; }));
    settle(60);
    checkLevel();
    shoot("level");

    scene()->showHelpLayer();
    settle(30);
    const tl::Node* help = scene()->getChildByTag(MainScene::kHelpLayerTag);
    ASSERT_NE(help, nullptr);
    const tl::Node* band = help->getChildren().front();
    expectOnScreen(band, "help band");
    expectApart({band, scene()->getButton(SceneButton::Next)}, "help band and Next");
    ASSERT_GE(band->getChildren().size(), 3u);
    expectApart({band->getChildren()[0], band->getChildren()[1], band->getChildren()[2]},
                "the help band's two pictures and the arrow between them");
    // On a wide screen they keep to a centred square rather than the screen's edges.
    for (const tl::Node* picture : {band->getChildren()[0], band->getChildren()[1]}) {
      EXPECT_LE(std::abs(centreOf(picture).x - visible().width / 2), visible().height / 2) << "a help picture";
    }
    shoot("help");
    app_->tap(tl::Vec2(visible().width / 2, visible().height / 2));
    settle(30);
    ASSERT_EQ(scene()->getChildByTag(MainScene::kHelpLayerTag), nullptr);

    scene()->restartLevel();
    settle(60);
    expectOnScreen(scene()->getRestartMenu(), "restart dialog");
    shoot("dialog");
  }

  static constexpr int kLoopsPage = 3;
  static constexpr int kOneStrokeMode = 12;
  static constexpr int kBlocksExpert = 47;
  static constexpr int kPipeConnectBeginner = 21;
  // Bar buttons stay apart by at least this much.
  static constexpr float kBarGap = 12.0f;
};

class EveryWindowSize : public WindowSizeTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    surface_.width = GetParam().width;
    surface_.height = GetParam().height;
    WindowSizeTest::SetUp();
  }
};

TEST_P(EveryWindowSize, ShowsEachScreenWholeAndApart) { walkThroughScreens(GetParam()); }

// A phone, a 20:9 phone, a small and two usual desktop windows, a large screen, a square window, a 21:9 phone.
INSTANTIATE_TEST_SUITE_P(Sizes, EveryWindowSize,
                         ::testing::Values(WindowSize{360, 640}, WindowSize{768, 1706}, WindowSize{800, 600},
                                           WindowSize{1280, 720}, WindowSize{1920, 1080}, WindowSize{2560, 1440},
                                           WindowSize{1000, 1000}, WindowSize{360, 840}),
                         [](const auto& info) { return "w" + nameOf(info.param); });

// The modes with the most crowded screens: a Blocks level with a full tray and a one-stroke level, whose scene
// lays itself out.
TEST_P(EveryWindowSize, ShowsABlocksAndAOneStrokeLevelWholeAndApart) {
  SCOPED_TRACE(" at " + nameOf(GetParam()));
  launch(kBlocksExpert, 30);
  settle(120);
  checkBlocksLevel();
  shoot("blocks");

  openStrokeLevel(3, 12);
  checkStrokeLevel();
  shoot("one_stroke");
  StrokeScene::getSharedScene()->showResetMenu();
  settle(60);
  expectOnScreen(StrokeScene::getSharedScene()->getResetDialog(), "reset dialog");
  shoot("one_stroke_dialog");
}

// The Pipe Connect tray's six slots a row, narrower than some phones.
TEST_P(EveryWindowSize, ShowsThePipeConnectTrayWhole) {
  SCOPED_TRACE(" at " + nameOf(GetParam()));
  launch(kPipeConnectBeginner, 0);
  settle(120);
  checkLevel();
  checkPipeConnectTray();
  shoot("pipe_connect");
}

class LiveResize : public WindowSizeTest {
 protected:
  void SetUp() override {
    surface_.roomWidth = 1920;
    surface_.roomHeight = 1706;
    WindowSizeTest::SetUp();
  }
};

TEST_F(LiveResize, KeepsThePageTheScreenTheScrollAndTheOpenDialog) {
  launchToTitle();
  settle(60);
  for (int i = 0; i < 2; ++i) {
    app_->tap(centreOf(menu()->arrowRight));
    settle(45);
  }
  ASSERT_TRUE(app_->resize(1920, 1080));
  settle(2);
  EXPECT_EQ(menu()->getCurrentPage(), kLoopsPage) << "the carousel stays on its page";
  EXPECT_FLOAT_EQ(menu()->getContentSize().width, visible().width);
  checkPages();
  shoot("title_resized");

  // The options panel, open while the window narrows, spans it with its buttons in their columns.
  menu()->showOptionsMenu();
  settle(30);
  auto* panel = static_cast<OptionsPanel*>(menu()->optionsPanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(app_->resize(768, 1706));
  settle(2);
  EXPECT_FLOAT_EQ(panel->getContentSize().width, visible().width);
  std::vector<const tl::Node*> buttons;
  for (const tl::Node* item : {panel->soundOnItem, panel->soundOffItem, panel->crossPromoItem, panel->privacyItem}) {
    if (!shownOnScreen(item)) continue;
    expectOnScreen(item, "options button");
    buttons.push_back(item);
  }
  EXPECT_EQ(buttons.size(), 3u);
  expectApart(buttons, "options buttons");
  EXPECT_NEAR(centreOf(panel->crossPromoItem).x, visible().width / 2, 1.0f);
  expectOnScreen(menu()->arrowRight, "right arrow under the panel");
  shoot("options_resized");
  menu()->closeOptionsMenu();
  settle(30);

  app_->tap(centreOf(menu()->pages[kLoopsPage]));
  settle(150);
  ASSERT_TRUE(app_->resize(768, 1706));
  settle(2);
  checkDifficultyMenu();
  shoot("difficulty_resized");

  app_->tap(centreOf(menu()->difficultyItems[1]));
  settle(150);
  TitleSubmenu* grid = menu()->getLevelGrid();
  ASSERT_NE(grid, nullptr);
  const int levels = static_cast<int>(grid->getItemLayer()->getChildren().size());
  // Scroll down a few rows.
  const tl::Vec2 from = centreOf(grid->getItemLayer()->getChildByTag(10));
  app_->drag(from, from + tl::Vec2(0, 400), 12);
  settle(90);
  const float scrolled = grid->getContentOffset().y - grid->minContainerOffset().y;
  ASSERT_GT(scrolled, 100.0f);
  ASSERT_TRUE(app_->resize(1280, 720));
  settle(2);
  EXPECT_EQ(menu()->selectedDifficulty, 1) << "the level set stays";
  EXPECT_EQ(static_cast<int>(grid->getItemLayer()->getChildren().size()), levels);
  EXPECT_NEAR(grid->getContentOffset().y - grid->minContainerOffset().y, scrolled, 1.0f) << "the scroll stays";
  checkGrid();
  shoot("grid_resized");

  // A level whose button shows in the middle third of the screen.
  const tl::Node* shownButton = nullptr;
  for (const tl::Node* button : grid->getItemLayer()->getChildren()) {
    const float y = centreOf(button).y;
    if (!shownButton && y > visible().height / 3 && y < 2 * visible().height / 3) shownButton = button;
  }
  ASSERT_NE(shownButton, nullptr);
  app_->tap(centreOf(shownButton));
  ASSERT_TRUE(app_->runUntil(300, [] { return TitleMenu::getSharedInstance() == nullptr; }));
  settle(60);
  tl::Node* board = scene()->getBoard();
  ASSERT_NE(board, nullptr);
  scene()->restartLevel();
  settle(60);
  ASSERT_TRUE(app_->resize(360, 640));
  settle(2);
  EXPECT_EQ(scene()->getBoard(), board) << "the level is not built again";
  EXPECT_TRUE(scene()->getRestartMenu()->isVisible()) << "the dialog stays open";
  expectOnScreen(scene()->getRestartMenu(), "restart dialog");
  EXPECT_NEAR(centreOf(scene()->getRestartMenu()).x, visible().width / 2, 1.0f);
  expectOnScreen(board, "board");
  expectOnScreen(scene()->getButton(SceneButton::Next), "Next");
  shoot("dialog_resized");
}

// The Pipe Connect tray narrows with the window and widens again to its full size.
TEST_F(LiveResize, FitsThePipeConnectTrayToTheNewWidth) {
  launch(kPipeConnectBeginner, 0);
  settle(120);
  const float fullWidth = worldRect(scene()->getTraySlotSprite(0)).size.width;
  ASSERT_TRUE(app_->resize(768, 1706));
  settle(2);
  checkPipeConnectTray();
  shoot("pipe_connect_resized");
  ASSERT_TRUE(app_->resize(1920, 1080));
  settle(2);
  checkPipeConnectTray();
  EXPECT_NEAR(worldRect(scene()->getTraySlotSprite(0)).size.width, fullWidth, 0.5f) << "a wide tray is full size";
}

// The one-stroke scene, resized on a level and then with its reset dialog open.
TEST_F(LiveResize, LaysOutTheOneStrokeSceneAndKeepsTheFigureAndTheDialog) {
  openStrokeLevel(3, 12);
  StrokeScene* s = StrokeScene::getSharedScene();
  StrokeMap* board = s->getBoard();
  ASSERT_TRUE(app_->resize(1920, 1080));
  settle(2);
  checkStrokeLevel();
  EXPECT_EQ(s->getBoard(), board) << "the level is not built again";
  EXPECT_NEAR(centreOf(s->getLevelBadge()).x, visible().width / 2, 1.0f);
  shoot("one_stroke_resized");

  s->showResetMenu();
  settle(60);
  ASSERT_TRUE(app_->resize(768, 1706));
  settle(2);
  checkStrokeLevel();
  EXPECT_TRUE(s->getResetDialog()->isVisible()) << "the dialog stays open";
  expectOnScreen(s->getResetDialog(), "reset dialog");
  EXPECT_NEAR(centreOf(s->getResetDialog()).x, visible().width / 2, 1.0f);
  shoot("one_stroke_dialog_resized");
}

}  // namespace

namespace {

// A host without a store (the desktop) gets no rating and no other games to download, and what is left closes
// ranks.
using StorelessHost = WindowSizeTest;

TEST_F(StorelessHost, LeavesOutRatingAndOtherGames) {
  host_->answer(QVInterface::kHostClass, "isStoreUnavailable", "()Z", 1);
  launchToTitle();
  settle(60);
  EXPECT_EQ(menu()->crossPromo, nullptr);
  menu()->showOptionsMenu();
  settle(30);
  auto* panel = static_cast<OptionsPanel*>(menu()->optionsPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->crossPromoItem, nullptr) << "no \"Our other GAMES\"";
  EXPECT_NEAR(centreOf(panel->soundOnItem).x, visible().width / 3, 1.0f);
  EXPECT_NEAR(centreOf(panel->privacyItem).x, 2 * visible().width / 3, 1.0f);
  shoot("options_storeless");
  menu()->closeOptionsMenu();
  settle(30);

  app_->pressBack();  // on the pages: the exit screen
  settle(60);
  tl::Node* exit = scene()->getExitScreen();
  ASSERT_TRUE(exit->isVisible());
  const tl::Node* buttons = nullptr;  // the menu (tag 2) in the screen's content
  for (const tl::Node* part : exit->getChildren()) {
    if (const tl::Node* menu = part->getChildByTag(2)) buttons = menu;
  }
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->getChildren().size(), 2u) << "\"Back to Tubelinker\" and \"I'll be back\", no \"Rate me\"";
  shoot("exit_storeless");
}

}  // namespace
