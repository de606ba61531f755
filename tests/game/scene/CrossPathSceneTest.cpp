// Cross Path in the game scene: a level solved by dragging ends with each source turning back once, a bought hint
// lays whole sources, the theme recolours the grid lines and the bands; screenshots of the board for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/nodes/MenuItem.h"
#include "game/boards/ExpandMap.h"
#include "game/boards/GameCrossTile.h"
#include "game/boards/ModeBoards.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "tests/game/scene/SceneTestSupport.h"

namespace {

constexpr int kCrossPathBeginner = 33;
constexpr int kTutorialMap = 0;
constexpr int kSourceSpriteTag = 0;  // the source's border sprite, one of the children that turn

struct Cell {
  int c, r;
};

class CrossPathScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    registerModeBoards();  // as the application's start-up does
    openLevel(kCrossPathBeginner, kTutorialMap);
    app_->step(120);  // the sources pop in
  }

  ExpandMap* board() const { return dynamic_cast<ExpandMap*>(scene()->getBoard()); }
  GameCrossTile* source(Cell cell) const { return dynamic_cast<GameCrossTile*>(tileAt(cell.c, cell.r)); }

  void drag(const std::vector<Cell>& cells, bool lift = true) {
    app_->touchBegan(cellCentre(cells.front().c, cells.front().r));
    for (size_t k = 1; k < cells.size(); ++k) {
      app_->touchMoved(cellCentre(cells[k].c, cells[k].r));
      app_->step(2);
    }
    if (lift) app_->touchEnded(cellCentre(cells.back().c, cells.back().r));
    app_->step(2);
  }

  // The tutorial board's solution, one branch a drag.
  void dragAllButTheLastBranch() {
    drag({{0, 0}, {1, 0}, {2, 0}});
    drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    drag({{3, 0}, {3, 1}, {3, 2}, {3, 3}});
    drag({{2, 3}, {1, 3}});
  }
  void dragTheLastBranch() { drag({{2, 3}, {2, 2}, {2, 1}}); }
};

}  // namespace

TEST_F(CrossPathScene, TheBoardIsTheExpandBoardWithItsSourcesAndWalls) {
  ASSERT_NE(board(), nullptr);
  EXPECT_EQ(board()->sources().size(), 3u);
  EXPECT_EQ(tileAt(1, 1)->shape(), 4);
  EXPECT_EQ(tileAt(1, 2)->shape(), 4);
}

TEST_F(CrossPathScene, SolvingByDragsEndsWithEachSourceTurningBackOnceAndNext) {
  shot("cross_unsolved_light");
  dragAllButTheLastBranch();
  EXPECT_FALSE(scene()->flags().solvedLatch);
  // Mid-drag: the finger is still down on the last branch's second cell.
  drag({{2, 3}, {2, 2}}, false);
  app_->step(30);
  shot("cross_mid_drag_light");
  app_->touchMoved(cellCentre(2, 1));
  app_->step(2);
  app_->touchEnded(cellCentre(2, 1));
  ASSERT_TRUE(app_->runUntil(60, [this] { return scene()->flags().solvedLatch; }));
  app_->step(15);  // the sources have turned; the panel is not up yet
  shot("cross_solved_light");
  ASSERT_TRUE(waitForLevelEnd());
  for (GameCrossTile* s : board()->sources()) {
    tl::Node* sprite = s->getChildByTag(kSourceSpriteTag);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getRotation(), -360.0f) << "the level end turns each source back once";
  }
  for (tl::Node* child : tileAt(1, 1)->getChildren()) EXPECT_FLOAT_EQ(child->getRotation(), 0.0f) << "walls stay";
  EXPECT_TRUE(map()->isDone(GameDB::getInstance()->getActiveWorld()->name));
}

// One use of a hint lays n + 1 sources, n = min(offered, max(offered at the first use / 3, 0)): here the floor is
// 0, so a board that offers fewer than three sources gets one source a hint.
namespace {

struct HintUseCase {
  const char* name;
  std::vector<std::vector<Cell>> drags;  // before the hint
  int offered;                           // sources that differ from the solution
  int laid;                              // sources one use locks
};

const HintUseCase kHintUses[] = {
    {"three offered, one use lays two", {{{3, 0}, {2, 0}, {1, 0}}}, 3, 2},
    {"two offered, one use lays one", {{{3, 0}, {3, 1}, {3, 2}, {3, 3}}}, 2, 1},
};

void PrintTo(const HintUseCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

class CrossPathHintUse : public CrossPathScene, public ::testing::WithParamInterface<HintUseCase> {};

TEST_P(CrossPathHintUse, LaysWholeSourcesLocksThemAndCostsOneHint) {
  const HintUseCase& c = GetParam();
  openLevelPastTheTutorial(kCrossPathBeginner, kTutorialMap);
  app_->step(120);
  GameDB::getInstance()->setHints(5);
  for (const auto& d : c.drags) drag(d);
  ASSERT_EQ(board()->canGetHint(), c.offered);
  press(SceneButton::Hint);
  app_->step(40);
  ASSERT_TRUE(scene()->getUseHintDialog()->isVisible());
  pressDialogButton(scene()->getUseHintDialog(), MainScene::kDialogConfirmTag);
  app_->step(10);
  int locked = 0;
  for (GameCrossTile* s : board()->sources()) {
    if (!s->gotHint) continue;
    ++locked;
    EXPECT_TRUE(s->matchesSolution());
  }
  if (c.laid == 2) shot("cross_hinted_light");
  EXPECT_EQ(locked, c.laid) << c.name;
  EXPECT_EQ(board()->canGetHint(), c.offered - c.laid);
  EXPECT_EQ(GameDB::getInstance()->getHints(), 4) << "one hint paid";
}

INSTANTIATE_TEST_SUITE_P(Table, CrossPathHintUse, ::testing::ValuesIn(kHintUses),
                         [](const ::testing::TestParamInfo<HintUseCase>& info) {
                           std::string name = info.param.name;
                           std::replace_if(
                               name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                           return name;
                         });

// The button bar's colours of this mode in each theme.
TEST_F(CrossPathScene, TheButtonBarTakesTheModesColoursInEachTheme) {
  struct ThemeColours {
    bool lightsOn;
    tl::Color3B icon, hint, glyph, hintGlyph;
  };
  const ThemeColours themes[] = {{true, {84, 194, 198}, {235, 165, 90}, {246, 243, 231}, {246, 243, 231}},
                                 {false, {128, 97, 103}, {60, 137, 146}, {219, 226, 217}, {233, 221, 215}}};
  for (const ThemeColours& t : themes) {
    if (GameDB::getInstance()->lightsOn != t.lightsOn) press(t.lightsOn ? SceneButton::LightOff : SceneButton::LightOn);
    app_->step(2);
    ASSERT_EQ(GameDB::getInstance()->lightsOn, t.lightsOn);
    for (SceneButton b : {SceneButton::Menu, SceneButton::Restart, SceneButton::Hint}) {
      const bool hint = b == SceneButton::Hint;
      const tl::Node* image = scene()->getButton(b)->getNormalImage();
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->getColor(), hint ? t.hint : t.icon) << "lights " << t.lightsOn;
      for (const tl::Node* child : image->getChildren()) {
        if (child->getTag() == MainScene::kShadowTag) continue;
        EXPECT_EQ(child->getColor(), hint ? t.hintGlyph : t.glyph) << "lights " << t.lightsOn;
      }
    }
  }
}

TEST_F(CrossPathScene, TheDarkThemeRecoloursGridLinesAndKnots) {
  // The untouched board in the dark, then back: switching twice gives the grid lines their first colour again.
  press(SceneButton::LightOn);
  app_->step(30);
  shot("cross_unsolved_dark");
  press(SceneButton::LightOff);
  app_->step(2);
  ASSERT_TRUE(GameDB::getInstance()->lightsOn);
  for (tl::Node* line : board()->getGridLines()->getChildren()) EXPECT_EQ(line->getColor(), tl::Color3B(209, 201, 175));

  dragAllButTheLastBranch();
  drag({{2, 3}, {2, 2}}, false);
  app_->step(30);
  press(SceneButton::LightOn);
  app_->step(30);
  ASSERT_FALSE(GameDB::getInstance()->lightsOn);
  shot("cross_mid_drag_dark");
  for (tl::Node* line : board()->getGridLines()->getChildren()) {
    EXPECT_EQ(line->getColor(), tl::Color3B(49, 55, 59));
  }
  // An unfinished source's knots take the dark theme's neutral colour.
  tl::Node* knot = source({2, 3})->getKnotLayer()->getChildByTag(3);
  ASSERT_NE(knot, nullptr);
  EXPECT_EQ(knot->getColor(), tl::Color3B(236, 231, 216));
  app_->touchEnded(cellCentre(2, 2));
  app_->step(2);
  dragTheLastBranch();
  ASSERT_TRUE(app_->runUntil(60, [this] { return scene()->flags().solvedLatch; }));
  app_->step(15);
  shot("cross_solved_dark");
}

// A finger still on the board while a second one opens something over it: the held branch no longer follows.
TEST_F(CrossPathScene, AHeldFingerStopsMovingTheBranchWhenSomethingOpensOverTheBoard) {
  const struct {
    const char* name;
    SceneButton button;  // pressed by a second finger; Back is the back key
  } cases[] = {{"reset dialog", SceneButton::Restart},
               {"use-hint dialog", SceneButton::Hint},
               {"skip dialog", SceneButton::Next},
               {"level select through the back key", SceneButton::Back}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openLevelPastTheTutorial(kCrossPathBeginner, kTutorialMap);
    app_->step(120);
    GameDB::getInstance()->setHints(5);
    GameCrossTile* a = source({0, 0});
    const tl::Vec2 further[] = {cellCentre(0, 2), cellCentre(0, 3)};
    app_->touchBegan(cellCentre(0, 0));
    app_->touchMoved(cellCentre(0, 1));
    app_->step(2);
    ASSERT_EQ(a->getBranch(GameCrossTile::kSouth), 1);
    if (c.button == SceneButton::Back) {
      app_->pressBack();
    } else {
      app_->touchBegan(buttonCentre(c.button), 1);
      app_->touchEnded(buttonCentre(c.button), 1);
    }
    app_->step(40);
    for (const tl::Vec2& at : further) {
      app_->touchMoved(at);
      app_->step(2);
    }
    app_->touchEnded(further[1]);
    app_->step(2);
    EXPECT_EQ(a->getBranch(GameCrossTile::kSouth), 1);
  }
}
