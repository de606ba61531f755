// The first level of Number Maze, One Line and Color Connect in both themes: untouched, with a finger down in the
// middle of a stroke, and solved. The board keeps its number badges and dots on the screen throughout, the
// level is not solved while the finger is still down, and it is once the stored lines are drawn.
//
// With TL_SCREENSHOT_DIR set, each state is saved there as "<mode>_<light|dark>_<state>.png".
#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "game/boards/PathStrokes.h"
#include "game/boards/TouchControlledMap.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "tests/e2e/E2eGame.h"

namespace {

struct PathMode {
  const char* name;
  int world;
};

void PrintTo(const PathMode& m, std::ostream* out) { *out << m.name; }

class PathModeShots : public E2eGame, public ::testing::WithParamInterface<PathMode> {
 protected:
  tl::Vec2 at(const GridCell& cell) const {
    const GameMap* map = scene()->getActiveMap();
    return scene()->getBoard()->convertToWorldSpace(GameTile::cellCentre(cell.col, cell.row, map->rows));
  }
  void shoot(const std::string& theme, const char* state) {
    if (const char* dir = std::getenv("TL_SCREENSHOT_DIR"); dir && *dir) {
      const std::string file = std::string(dir) + "/" + GetParam().name + "_" + theme + "_" + state + ".png";
      EXPECT_TRUE(app_->saveScreenshot(file)) << file;
    }
  }
};

TEST_P(PathModeShots, UntouchedMidStrokeAndSolvedInBothThemes) {
  const PathMode& mode = GetParam();
  for (const bool light : {true, false}) {
    const std::string theme = light ? "light" : "dark";
    SCOPED_TRACE(theme);
    launch(mode.world, 0);
    if (HasFatalFailure()) return;
    // As the theme button does: the stored flag, then the scene's colours.
    GameDB::getInstance()->setLightsOn(light);
    scene()->updateColors();
    app_->step(60);
    ASSERT_NE(dynamic_cast<TouchControlledMap*>(scene()->getBoard()), nullptr);
    shoot(theme, "unsolved");
    // Number badges are tinted (their frame is white, like their digits) once the board has settled.
    if (tl::Node* badges = static_cast<TouchControlledMap*>(scene()->getBoard())->getNumberLayer();
        badges && badges->isVisible()) {
      for (tl::Node* badge : badges->getChildren()) {
        const tl::Color3B c = badge->getColor();
        EXPECT_FALSE(c.r == 255 && c.g == 255 && c.b == 255) << "badge " << badge->getTag() << " is not tinted";
      }
    }

    const std::vector<PathStroke> strokes = solutionStrokes(*scene()->getActiveMap());
    ASSERT_FALSE(strokes.empty());
    // Every stroke but the last drawn whole; the last one held half way.
    for (size_t k = 0; k + 1 < strokes.size(); ++k) {
      app_->touchBegan(at(strokes[k].front()));
      for (size_t j = 1; j < strokes[k].size(); ++j) app_->touchMoved(at(strokes[k][j]));
      app_->touchEnded(at(strokes[k].back()));
      app_->step(2);
    }
    const PathStroke& last = strokes.back();
    const size_t half = last.size() / 2 + 1;
    app_->touchBegan(at(last.front()));
    for (size_t j = 1; j < half; ++j) {
      app_->touchMoved(at(last[j]));
      app_->step(2);
    }
    app_->step(20);
    EXPECT_FALSE(scene()->flags().solvedLatch) << "solved with the finger half way";
    if (const tl::Label* hint = scene()->getNotConnectedLabel(); hint && hint->isVisible()) {
      const tl::Size s = hint->getContentSize();
      const tl::Rect r = hint->getNodeToWorldTransform().apply(tl::Rect(0, 0, s.width, s.height));
      EXPECT_GE(r.getMinX(), 0.0f) << "the not-connected label runs off the left edge";
      EXPECT_LE(r.getMaxX(), tl::Director::getInstance().getVisibleSize().width) << "and off the right";
    }
    shoot(theme, "midstroke");
    for (size_t j = half; j < last.size(); ++j) {
      app_->touchMoved(at(last[j]));
      app_->step(2);
    }
    app_->touchEnded(at(last.back()));
    app_->step(40);
    EXPECT_TRUE(scene()->flags().solvedLatch) << "the stored lines do not solve the level";
    shoot(theme, "solved");
    TearDown();
    SetUp();
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PathModeShots,
                         ::testing::Values(PathMode{"number_maze", 29}, PathMode{"one_line", 37},
                                           PathMode{"color_connect", 41}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using NumberBadges = E2eGame;

// Numbers of two digits shrink into their badges like the single ones sit in theirs.
TEST_F(NumberBadges, EveryNumberFitsInsideItsBadge) {
  launch(29, 99);  // the last Beginner maze, numbered up to 11
  if (HasFatalFailure()) return;
  auto* board = dynamic_cast<TouchControlledMap*>(scene()->getBoard());
  ASSERT_NE(board, nullptr);
  int twoDigits = 0;
  for (tl::Node* badge : board->getNumberLayer()->getChildren()) {
    ASSERT_FALSE(badge->getChildren().empty());
    const tl::Node* label = badge->getChildren().front();
    const float width = label->getContentSize().width * label->getScaleX();
    EXPECT_LE(width, badge->getContentSize().width) << "number " << badge->getTag() << " runs out of its badge";
    if (badge->getTag() >= 10) ++twoDigits;
  }
  EXPECT_GT(twoDigits, 0) << "the maze has no two-digit number to check";
}

}  // namespace
