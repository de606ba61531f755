// Every mode the title pages offer opens its first Beginner level from its page, as a new player would reach it:
// page, difficulty menu, level grid, level. The level's board is on the screen once it has settled, and a grid
// mode shows its tutorial hand. A mode that ships no levels yet is skipped.
//
// With TL_SCREENSHOT_DIR set, each mode's level is saved there as "mode_<page>_<title>.png" (scripts/screenshots.sh
// writes the README's pictures this way).
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/menus/LevelSetProgress.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"
#include "game/menus/TitleSubmenu.h"
#include "game/scene/MainScene.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeScene.h"
#include "tests/e2e/E2eGame.h"

namespace {

tl::Rect worldRect(const tl::Node* node) {
  const tl::Size s = node->getContentSize();
  return node->getNodeToWorldTransform().apply(tl::Rect(0, 0, s.width, s.height));
}

tl::Vec2 centreOf(const tl::Node* node) {
  const tl::Rect r = worldRect(node);
  return {r.getMidX(), r.getMidY()};
}

// "Color Connect" -> "color_connect".
std::string fileStem(const std::string& title) {
  std::string stem;
  for (char c : title) stem += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stem;
}

// The board the running level shows, whichever scene plays the mode.
const tl::Node* runningBoard() {
  if (const StrokeScene* stroke = StrokeScene::getSharedScene(); stroke && stroke->isRunning()) {
    return stroke->getBoard();
  }
  if (TitleMenu::getSharedInstance()) return nullptr;  // still on the menus
  const MainScene* scene = MainScene::getSharedScene();
  return scene ? scene->getBoard() : nullptr;
}

class ModeTour : public E2eGame, public ::testing::WithParamInterface<int> {};

TEST_P(ModeTour, OpensTheFirstLevelFromItsPage) {
  const int page = GetParam();
  const int mode = pageModes[static_cast<std::size_t>(page)];
  const std::string title = titleModeFor(mode).title;
  SCOPED_TRACE("page " + std::to_string(page) + ", " + title);
  launchToTitle();
  // A mode whose levels have not been made yet has nothing to play (its page shows 0/0).
  if (worldProgress(mode, 0).total == 0) GTEST_SKIP() << title << " ships no levels";
  app_->step(60);
  TitleMenu* menu = TitleMenu::getSharedInstance();
  // As a tap on the page does once the carousel rests on it.
  menu->enterCategoryMenu(mode);
  app_->step(150);
  ASSERT_TRUE(menu->difficultyMenu->isEnabled()) << "no difficulty menu";

  app_->tap(centreOf(menu->difficultyItems[0]));
  app_->step(150);
  TitleSubmenu* grid = menu->getLevelGrid();
  ASSERT_NE(grid, nullptr) << "no level grid";
  const tl::Node* first = grid->getItemLayer()->getChildByTag(0);
  ASSERT_NE(first, nullptr) << "no first level";

  app_->tap(centreOf(first));
  ASSERT_TRUE(app_->runUntil(300, [] { return runningBoard() != nullptr; })) << "no level opened";
  app_->step(120);
  const tl::Node* board = runningBoard();
  ASSERT_NE(board, nullptr);
  const tl::Rect r = worldRect(board);
  const tl::Size v = tl::Director::getInstance().getVisibleSize();
  EXPECT_TRUE(r.getMaxX() > 0 && r.getMinX() < v.width && r.getMaxY() > 0 && r.getMinY() < v.height)
      << "the board is off the screen";

  // The mode's name and the level's end before the level badge in the middle of the top. A new player is shown
  // the tutorial hand on the first level of every grid mode (what following it does is the tutorial test's).
  if (const MainScene* scene = MainScene::getSharedScene(); scene && scene->isRunning()) {
    const tl::Sprite* hand = scene->getTutorialHand().sprite();
    EXPECT_TRUE(scene->flags().tutorialActive && hand && hand->isVisible()) << "no tutorial hand";
    const tl::Rect badge = worldRect(scene->getLevelBadge());
    for (const tl::Label* label : {scene->getModeLabel(), scene->getLevelLabel()}) {
      EXPECT_LE(worldRect(label).getMaxX(), badge.getMinX()) << label->getString() << " runs under the badge";
    }
  }

  if (const char* dir = std::getenv("TL_SCREENSHOT_DIR"); dir && *dir) {
    const std::string file =
        std::string(dir) + "/mode_" + (page < 10 ? "0" : "") + std::to_string(page) + "_" + fileStem(title) + ".png";
    EXPECT_TRUE(app_->saveScreenshot(file)) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, ModeTour, ::testing::Range(kFirstRealPage, kLastRealPage + 1),
                         [](const auto& info) { return "page" + std::to_string(info.param); });

}  // namespace
