// The consent scene, the promotion layer and the options panel (both layouts) in the light and the dark theme,
// over the real title menu, saved as "host_<screen>_<theme>.png" in the working directory for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/host/ConsentBox.h"
#include "game/host/QVCrossPromo.h"
#include "game/menus/TitleMenu.h"
#include "tests/game/host/HostTestSupport.h"

namespace {

using HostScreenshotTest = HostTest;

}  // namespace

TEST_F(HostScreenshotTest, EachScreenIsDrawnInBothThemesAndSaved) {
  for (bool lightsOn : {true, false}) {
    const std::string theme = lightsOn ? "light" : "dark";
    SCOPED_TRACE(theme);
    setLightsOn(lightsOn);

    app.runScene(ConsentBox::getConsentScene(tl::Scene::create));
    app.step(2);
    EXPECT_TRUE(app.saveScreenshot("host_consent_" + theme + ".png"));

    tl::Director::getInstance().setClearColor(tl::Color4F(0, 0, 0, 1));
    app.runScene(scene);
    const struct {
      const char* name;
      bool eu;
      bool promo;
    } screens[] = {{"options", false, false}, {"options_eu", true, false}, {"promo", false, true}};
    for (const auto& s : screens) {
      answer("getIsEuCitizen", "()Z", s.eu);
      ASSERT_NE(openTitleMenu(), nullptr);
      if (s.promo) {
        menu->addChild(QVCrossPromo::getInstance(nullptr), TitleMenu::kCrossPromoZ);
      } else {
        menu->showOptionsMenu();
      }
      app.step(12);
      EXPECT_TRUE(app.saveScreenshot("host_" + std::string(s.name) + "_" + theme + ".png"));
      menu->removeFromParent();
      TitleMenu::clearSharedInstance();
      menu = nullptr;
      app.step();
    }
  }
}
