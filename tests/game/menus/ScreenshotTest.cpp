// Every screen of the title menu in both themes, drawn from the generated art with no frame missing (a missing
// frame logs a warning, which fails the test), saved as "menus_<screen>_<theme>.png" in the working directory
// for a look.
#include "engine/ui/PageView.h"
#include "game/data/GameDB.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleSubmenu.h"
#include "tests/game/menus/MenusTestSupport.h"

namespace {

using MenuScreens = MenuTest;

TEST_F(MenuScreens, EachScreenIsDrawnInBothThemes) {
  useRegistry({{1, 24}, {2, 30}, {3, 36}, {4, 3}, {5, 10}});
  openMenu();
  markDone(1, 0);
  markDone(1, 3);
  markDone(4, 0);
  markDone(4, 1);
  markDone(4, 2);
  auto shoot = [&](const std::string& screen) {
    for (bool lightsOn : {true, false}) {
      GameDB::getInstance()->setLightsOn(lightsOn);
      menu_->updateAllColors();
      // The grid takes the theme when it is built (the lights switch is not on its screen).
      if (menu_->mapLayer->isVisible()) menu_->updateMapMenu();
      settle(2);
      const std::string file = "menus_" + screen + (lightsOn ? "_light.png" : "_dark.png");
      EXPECT_TRUE(app_->saveScreenshot(file)) << file;
    }
  };
  // The pages show their progress: relaunch so that the marks above are counted when the pages are built.
  relaunch();
  openMenu();
  arrowTo(3);
  shoot("carousel");
  enterCurrentPage();
  shoot("difficulty");
  tapNode(menu_->difficultyItems[0]);
  settle(150);
  shoot("grid");
}

}  // namespace
