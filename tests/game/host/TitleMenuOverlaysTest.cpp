// The options panel and the promotion layer inside the real title menu: who takes the back key, and when the
// carousel under them listens again.
#include <gtest/gtest.h>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/ui/PageView.h"
#include "game/host/ConsentBox.h"
#include "game/host/QVCrossPromo.h"
#include "game/menus/OptionsPanel.h"
#include "game/menus/TitleMenu.h"
#include "tests/game/host/HostTestSupport.h"

namespace {

// The helpers read `menu` without a check, so openTitleMenu has to succeed first; the tests assert
// that.
class TitleMenuOverlaysTest : public HostTest {
 protected:
  bool carouselListens() const {
    return menu->pageView->isEnabled() && menu->barMenu->isEnabled() && menu->arrowLeft->isEnabled() &&
           menu->arrowRight->isEnabled();
  }
  // Not the opposite of carouselListens: each of the two wants all four controls in the same
  // state, so a half-switched carousel fails both.
  bool carouselDeaf() const {
    return !menu->pageView->isEnabled() && !menu->barMenu->isEnabled() && !menu->arrowLeft->isEnabled() &&
           !menu->arrowRight->isEnabled();
  }
  OptionsPanel* panel() const { return static_cast<OptionsPanel*>(menu->optionsPanel); }
  int panelsInMenu() const {
    int panels = 0;
    for (tl::Node* child : menu->getChildren()) panels += dynamic_cast<OptionsPanel*>(child) != nullptr;
    return panels;
  }
  // Waits for the automatic offer (it comes a second after the menu opens).
  bool waitForOffer() {
    // A false result is used as well: it shows that no offer came during the whole wait.
    return app.runUntil(90, [&] { return menu->crossPromo != nullptr; });
  }
};

}  // namespace

TEST_F(TitleMenuOverlaysTest, TheOptionsButtonOpensOnePanelThatTheCloseButtonOrTheBackKeyTakesAway) {
  ASSERT_NE(openTitleMenu(), nullptr);
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    // Two presses in a row open one panel.
    menu->showOptionsMenu();
    tapNode(menu->optionsItem);
    menu->showOptionsMenu();
    app.step(10);
    ASSERT_TRUE(menu->optionsOpen);
    EXPECT_EQ(panelsInMenu(), 1);
    EXPECT_EQ(panel()->getLocalZOrder(), OptionsPanel::kZOrder);
    EXPECT_TRUE(carouselDeaf());

    // Kept because the menu drops its own pointer as soon as the closing begins, while the panel
    // is still sliding.
    OptionsPanel* leaving = panel();
    const int soundsBefore = soundsPlayed();
    if (byBackKey) {
      app.pressBack();
      EXPECT_TRUE(backKeyUsed);
      EXPECT_EQ(soundsPlayed(), soundsBefore);
    } else {
      tapNode(leaving->closeItem);
      EXPECT_EQ(soundsPlayed(), soundsBefore + 1);
    }
    // The menu's state changes at once: the panel counts as closed and the carousel listens again
    // before the slide out has finished.
    EXPECT_FALSE(menu->optionsOpen);
    EXPECT_EQ(menu->optionsPanel, nullptr);
    EXPECT_TRUE(carouselListens());
    // The old panel has to be gone before the next pass, or panelsInMenu would count it along with
    // the new one.
    ASSERT_TRUE(app.runUntil(20, [&] { return panelsInMenu() == 0; }));
  }
}

TEST_F(TitleMenuOverlaysTest, TheBackKeyClosesThePromotionBeforeThePanelUnderIt) {
  ASSERT_NE(openTitleMenu(), nullptr);
  menu->showOptionsMenu();
  app.step(10);
  tapNode(panel()->crossPromoItem);
  ASSERT_NE(dynamic_cast<QVCrossPromo*>(menu->crossPromo), nullptr);
  EXPECT_EQ(menu->crossPromo->getParent(), menu);

  app.pressBack();
  EXPECT_EQ(menu->crossPromo, nullptr);
  EXPECT_TRUE(menu->optionsOpen);
  EXPECT_TRUE(panel()->optionsMenu->isEnabled());
  // Closing the promotion gives the buttons back to the panel but not to the carousel, since the
  // panel still covers it.
  EXPECT_TRUE(carouselDeaf());

  app.pressBack();
  EXPECT_FALSE(menu->optionsOpen);
  EXPECT_TRUE(carouselListens());
}

TEST_F(TitleMenuOverlaysTest, TheBackKeyOverAnOpenQuestionClosesThePanelWithTheQuestion) {
  answer("getIsEuCitizen", "()Z", 1);
  ASSERT_NE(openTitleMenu(), nullptr);
  menu->showOptionsMenu();
  app.step(10);
  tapNode(panel()->consentItem);
  ConsentBox* box = panel()->consentBox;
  ASSERT_NE(box, nullptr);
  // The box hangs on the menu and not on the panel, so its removal is checked among the menu's
  // children further down.
  EXPECT_EQ(box->getParent(), menu);
  app.pressBack();
  EXPECT_FALSE(menu->optionsOpen);
  EXPECT_TRUE(carouselListens());
  bool boxLeft = true;
  for (tl::Node* child : menu->getChildren()) boxLeft = boxLeft && dynamic_cast<ConsentBox*>(child) == nullptr;
  EXPECT_TRUE(boxLeft);
  // Leaving by the back key is not an answer: the host is told neither yes nor no.
  EXPECT_EQ(host.callCount("giveConsent"), 0);
}

TEST_F(TitleMenuOverlaysTest, TheSecondLaunchsFirstMenuOffersThePromotionAndTheOptionsWaitForIt) {
  ASSERT_NE(openTitleMenu(), nullptr);
  // The first launch makes no offer, so the wait runs out and the carousel stays in use
  // throughout.
  EXPECT_FALSE(waitForOffer());
  EXPECT_TRUE(carouselListens());

  relaunch();
  ASSERT_NE(openTitleMenu(), nullptr);
  EXPECT_TRUE(carouselDeaf());  // already while the offer is on its way
  ASSERT_TRUE(waitForOffer());
  EXPECT_EQ(menu->crossPromo->getLocalZOrder(), TitleMenu::kCrossPromoZ);
  menu->showOptionsMenu();
  // The request is dropped while the promotion is up.
  EXPECT_FALSE(menu->optionsOpen);

  app.pressBack();
  EXPECT_EQ(menu->crossPromo, nullptr);
  EXPECT_TRUE(carouselListens());

  // The same launch's next menu offers nothing.
  menu->removeFromParent();
  // The shared instance is cleared so that a new menu can take its place. There is no relaunch
  // here, so the once-per-launch decision still stands.
  TitleMenu::clearSharedInstance();
  app.step();
  ASSERT_NE(openTitleMenu(), nullptr);
  EXPECT_FALSE(waitForOffer());
  EXPECT_TRUE(carouselListens());
}
