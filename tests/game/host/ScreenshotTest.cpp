// The consent scene, the promotion layer and the options panel (both layouts) in the light and the dark theme,
// saved as "host_<screen>_<theme>.png" in the working directory for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "game/data/GameDB.h"
#include "game/host/ConsentBox.h"
#include "game/host/QVCrossPromo.h"
#include "game/menus/OptionsPanel.h"
#include "tests/game/host/HostTestSupport.h"

namespace {

using HostScreenshotTest = HostTest;

// The title menu's background, which the promotion layer and the panel lie over.
tl::Color4B menuBackground(bool lightsOn) {
  return lightsOn ? tl::Color4B(239, 235, 218, 255) : tl::Color4B(48, 51, 53, 255);
}

}  // namespace

TEST_F(HostScreenshotTest, EachScreenIsDrawnInBothThemesAndSaved) {
  for (bool lightsOn : {true, false}) {
    const std::string theme = lightsOn ? "light" : "dark";
    SCOPED_TRACE(theme);
    setLightsOn(lightsOn);

    app.runScene(ConsentBox::getConsentScene());
    app.step(2);
    EXPECT_TRUE(app.saveScreenshot("host_consent_" + theme + ".png"));

    tl::Director::getInstance().setClearColor(tl::Color4F(0, 0, 0, 1));
    const struct {
      const char* name;
      bool eu;
      bool promo;
    } screens[] = {{"options", false, false}, {"options_eu", true, false}, {"promo", false, true}};
    for (const auto& s : screens) {
      answer("getIsEuCitizen", "()Z", s.eu);
      tl::Scene* screen = tl::Scene::create();
      tl::LayerColor* menu = tl::LayerColor::create(menuBackground(lightsOn));
      screen->addChild(menu);
      if (s.promo) {
        menu->addChild(QVCrossPromo::getInstance(nullptr), OptionsPanel::kOverlayZ);
      } else {
        OptionsPanel* panel = OptionsPanel::create({});
        menu->addChild(panel, OptionsPanel::kZOrder);
        panel->slideIn();
      }
      app.runScene(screen);
      app.step(12);
      EXPECT_TRUE(app.saveScreenshot("host_" + std::string(s.name) + "_" + theme + ".png"));
    }
  }
}
