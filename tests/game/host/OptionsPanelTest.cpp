/*
 * Drives the real options panel on the fixture's root layer by tapping its items, and checks what
 * it shows, what it asks of the host and what it reports through its two handlers. openPanel
 * builds a panel, slides it in and leaves it at rest; from then on closeRequested counts the
 * request and starts the slide out, while promoChanged logs the promotion layer, or null once that
 * closes. Host answers that decide the layout or the resting height have to be set before
 * openPanel. The consent handlers share storedConsent, so a test can preset the answer and the
 * panel can change it through the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "game/host/ConsentBox.h"
#include "game/host/QVCrossPromo.h"
#include "game/menus/OptionsPanel.h"
#include "tests/game/host/HostTestSupport.h"

namespace {

class OptionsPanelTest : public HostTest {
 protected:
  OptionsPanelTest() {
    // The host keeps the consent answer as the desktop host does.
    host.handle(QVInterface::kHostClass, "giveConsent", "(Z)V", [this](const std::vector<int>& args) {
      // An empty argument list counts as a refusal. The 0 returned below is a filler, since the
      // signature is void.
      storedConsent = !args.empty() && args[0] != 0;
      return 0;
    });
    host.handle(QVInterface::kHostClass, "getConsentValue", "()Z",
                [this](const std::vector<int>&) { return storedConsent ? 1 : 0; });
  }

  OptionsPanel* openPanel() {
    OptionsPanel::Handlers handlers;
    // This plays the owner's part in closing: the request is counted and the slide out is started
    // from here, on whichever panel the pointer names when the button is tapped.
    handlers.closeRequested = [this] {
      ++closeRequests;
      if (panel) panel->slideOut();
    };
    handlers.promoChanged = [this](tl::Node* promo) { promoChanges.push_back(promo); };
    panel = OptionsPanel::create(handlers);
    root->addChild(panel, OptionsPanel::kZOrder);
    panel->slideIn();
    // Ten frames must cover the whole slide in, because the tests compare resting positions and
    // tap items right after this call.
    app.step(10);
    return panel;
  }
  // Whether the panel is still in its owner (once out, it is gone for good).
  bool panelInOwner() const {
    // Compares pointers without dereferencing `panel`, so the question can still be asked after
    // the panel has been destroyed.
    for (tl::Node* child : root->getChildren()) {
      if (child == panel) return true;
    }
    return false;
  }
  // A node's rectangle in the panel's space.
  tl::Rect inPanel(const tl::Node* node) const {
    // Just the origin is converted and the size is carried over, which holds while the panel is
    // neither scaled nor rotated.
    const tl::Rect world = worldRect(node);
    const tl::Vec2 origin = panel->convertToNodeSpace(world.origin);
    return {origin, world.size};
  }
  // Every label and item of the panel, in the panel's space.
  std::vector<std::pair<std::string, tl::Rect>> visibleParts() const {
    std::vector<std::pair<std::string, tl::Rect>> parts;
    // Collects the parts that have to keep clear of each other. Hidden items are skipped because
    // the sound on and off items share one position and would count as overlapping; the close
    // button is skipped because it reaches above the body on purpose.
    for (tl::Node* child : panel->getChildren()) {
      if (auto* label = dynamic_cast<tl::Label*>(child)) parts.emplace_back(label->getString(), inPanel(label));
    }
    for (tl::Node* child : panel->optionsMenu->getChildren()) {
      if (child->isVisible() && child != panel->closeItem) parts.emplace_back("item", inPanel(child));
    }
    return parts;
  }
  // The comparisons are strict, so rectangles that merely touch do not overlap: one spanning x 0
  // to 100 and one spanning 100 to 200 fail on 100 < 100.
  static bool overlap(const tl::Rect& a, const tl::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
  }

  // Not retained: the root layer's child list keeps the panel alive. After a slide out has ended
  // the pointer may dangle, until the next openPanel replaces it or the test sets it to null.
  OptionsPanel* panel = nullptr;
  bool storedConsent = false;
  int closeRequests = 0;
  // One entry per call of the handler, in order: opening, closing and opening again gives layer,
  // null, layer. The layers are not retained here.
  std::vector<tl::Node*> promoChanges;
};

}  // namespace

TEST_F(OptionsPanelTest, BothLayoutsGiveEveryItemItsOwnPlaceInsideTheBody) {
  const float w = tl::Director::getInstance().getVisibleSize().width;
  const struct {
    const char* name;
    bool eu;
    bool personalised;
    const char* consentText;  // null: no consent setting
  } cases[] = {
      {"outside the European Union", false, false, nullptr},
      {"inside, personalised", true, true, "Personalized"},
      {"inside, not personalised", true, false, "Not Personalized"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer("getIsEuCitizen", "()Z", c.eu);
    storedConsent = c.personalised;
    openPanel();
    ASSERT_EQ(panel->isEuropeanLayout(), c.eu);
    // The checked items share one row, placed at the body height less the sound item's height.
    // Their columns are quarters of the width: on a screen 960 wide they stand at 240, 480 and
    // 720.
    const float y0 = OptionsPanel::kBodyHeight - panel->soundOnItem->getContentSize().height;
    EXPECT_EQ(panel->soundOnItem->getPosition(), tl::Vec2(w / 4, y0));
    EXPECT_EQ(panel->soundOffItem->getPosition(), tl::Vec2(w / 4, y0));
    EXPECT_EQ(panel->crossPromoItem->getPosition(), tl::Vec2(w / 2, y0));
    // The third column goes to the consent item in the European layout and to the privacy item
    // otherwise. Where the privacy item moves in the European layout is not pinned to a position
    // here.
    tl::Node* third = c.eu ? static_cast<tl::Node*>(panel->consentItem) : panel->privacyItem;
    EXPECT_EQ(third->getPosition(), tl::Vec2(w * 3 / 4, y0));
    EXPECT_EQ(findLabel("Ad Type") != nullptr, c.eu);
    if (c.consentText) {
      ASSERT_NE(panel->consentLabel, nullptr);
      EXPECT_EQ(panel->consentLabel->getString(), c.consentText);
    }
    // Nothing overlaps anything else, and everything lies on the body.
    const auto parts = visibleParts();
    const tl::Rect body(0, 0, w, OptionsPanel::kBodyHeight);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      SCOPED_TRACE(parts[i].first);
      EXPECT_GE(parts[i].second.getMinX(), body.getMinX());
      EXPECT_LE(parts[i].second.getMaxX(), body.getMaxX());
      EXPECT_GE(parts[i].second.getMinY(), body.getMinY());
      EXPECT_LE(parts[i].second.getMaxY(), body.getMaxY());
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        EXPECT_FALSE(overlap(parts[i].second, parts[j].second)) << "and " << parts[j].first;
      }
    }
    // The close button sits on the top right corner, reaching above the panel.
    const tl::Rect close = inPanel(panel->closeItem);
    EXPECT_GT(close.getMaxY(), panel->getContentSize().height);
    EXPECT_LE(close.getMaxX(), w);
    // Taken out at once instead of slid away: findLabel searches the whole running scene, so
    // labels of a leftover panel would be found in the next case.
    panel->removeFromParent();
  }
}

TEST_F(OptionsPanelTest, ItSlidesUpToTheBannerAndTheCloseButtonSlidesItAway) {
  const struct {
    int banner;
    // The panel rests on top of the banner, and a negative height counts as no banner: 96 gives
    // 96, while -40 gives 0.
    float restingY;
  } cases[] = {{0, 0}, {96, 96}, {-40, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.banner);
    answer("getBannerHeight", "()I", c.banner);
    closeRequests = 0;
    openPanel();
    EXPECT_EQ(panel->getPosition(), tl::Vec2(0, c.restingY));
    // The effect counter runs on over the cases, so the tests compare it with a value taken just
    // before the tap.
    const int soundsBefore = soundsPlayed();
    tapNode(panel->closeItem);
    EXPECT_EQ(closeRequests, 1);
    EXPECT_EQ(soundsPlayed(), soundsBefore + 1);
    ASSERT_TRUE(app.runUntil(20, [&] { return !panelInOwner(); }));
  }
}

TEST_F(OptionsPanelTest, TheSoundSwitchShowsTheStoredSettingAndKeepsTheNewOne) {
  const struct {
    bool audioBefore;
    int sounds;  // switching on plays the button sound with the new setting; switching off is silent
  } cases[] = {{true, 0}, {false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.audioBefore ? "switching off" : "switching on");
    GameDB::getInstance()->setAudioEnabled(c.audioBefore);
    // Relaunching drops unflushed settings, so the panel shows the right state only if
    // setAudioEnabled has already written it out.
    relaunch();
    openPanel();
    EXPECT_EQ(panel->soundOnItem->isVisible(), c.audioBefore);
    EXPECT_EQ(panel->soundOffItem->isVisible(), !c.audioBefore);
    EXPECT_EQ(panel->soundStateLabel->getString(), c.audioBefore ? "ON" : "OFF");

    const int soundsBefore = soundsPlayed();
    // Both items lie at the same spot, so the tap hits the place of the hidden one too; the
    // visible one alone may react.
    tapNode(c.audioBefore ? panel->soundOnItem : panel->soundOffItem);
    EXPECT_EQ(soundsPlayed(), soundsBefore + c.sounds);
    EXPECT_EQ(GameDB::getInstance()->audioEnabled, !c.audioBefore);
    EXPECT_EQ(panel->soundOnItem->isVisible(), !c.audioBefore);
    EXPECT_EQ(panel->soundOffItem->isVisible(), c.audioBefore);
    EXPECT_EQ(panel->soundStateLabel->getString(), c.audioBefore ? "OFF" : "ON");
    // The two labels stay centred on the switch whatever the state's width.
    const tl::Rect together = inPanel(panel->soundLabel).unionWithRect(inPanel(panel->soundStateLabel));
    // The middle of the joined rectangle is what counts: labels spanning 100 to 160 and 165 to 195
    // have their middle at 147.5. The item's x is in the menu's space, so the comparison relies on
    // the menu lying at x 0 of the panel.
    EXPECT_NEAR(together.getMidX(), panel->soundOnItem->getPositionX(), 0.5f);
    panel->removeFromParent();

    // The database is read anew, which shows that the tap stored the setting and did not just
    // change it in memory.
    relaunch();
    EXPECT_EQ(GameDB::getInstance()->audioEnabled, !c.audioBefore);
    openPanel();
    EXPECT_EQ(panel->soundStateLabel->getString(), c.audioBefore ? "OFF" : "ON");
    panel->removeFromParent();
  }
}

TEST_F(OptionsPanelTest, ThePrivacyPolicyOpensSilentlyInBothLayouts) {
  for (bool eu : {false, true}) {
    SCOPED_TRACE(eu ? "European layout" : "other layout");
    answer("getIsEuCitizen", "()Z", eu);
    // Forgets the calls of the previous layout, so that a count of 1 below means one call in this
    // pass.
    host.clearCalls();
    openPanel();
    const int soundsBefore = soundsPlayed();
    tapNode(panel->privacyItem);
    EXPECT_EQ(host.callCount("visitPrivacy"), 1);
    EXPECT_EQ(soundsPlayed(), soundsBefore);
    // Unlike the promotion and the consent question, the policy puts no layer over the panel, so
    // the buttons stay in use.
    EXPECT_TRUE(panel->optionsMenu->isEnabled());
    panel->removeFromParent();
  }
}

TEST_F(OptionsPanelTest, ThePromotionLiesOverThePanelWhoseButtonsWaitForItToClose) {
  // An earlier download ended the automatic offers, not this one.
  tl::UserDefaults::getInstance().setBoolForKey(QVCrossPromo::kDownloadedKey, true);
  openPanel();
  tapNode(panel->crossPromoItem);
  ASSERT_EQ(promoChanges.size(), 1u);
  auto* promo = dynamic_cast<QVCrossPromo*>(promoChanges[0]);
  ASSERT_NE(promo, nullptr);
  EXPECT_EQ(promo->getParent(), root);
  EXPECT_EQ(promo->getLocalZOrder(), OptionsPanel::kOverlayZ);
  EXPECT_FALSE(panel->optionsMenu->isEnabled());
  // The panel's buttons under the layer do nothing meanwhile.
  tapNode(panel->privacyItem);
  EXPECT_EQ(host.callCount("visitPrivacy"), 0);

  promo->onBackButtonPressed();
  EXPECT_EQ(promoChanges.back(), nullptr);
  EXPECT_TRUE(panel->optionsMenu->isEnabled());
  tapNode(panel->crossPromoItem);
  // The log now holds the first layer, the null from its closing and the second layer, which is
  // why index 2 is used below.
  ASSERT_EQ(promoChanges.size(), 3u);
  tapNode(static_cast<QVCrossPromo*>(promoChanges[2])
              ->getChildByTag(QVCrossPromo::kMenuTag)
              ->getChildByTag(QVCrossPromo::kDownloadTag));
  EXPECT_EQ(host.callCount("callPromo"), 1);
  // Choosing the download also ends the promotion's hold on the panel, just as the back button
  // did.
  EXPECT_TRUE(panel->optionsMenu->isEnabled());
}

TEST_F(OptionsPanelTest, TheConsentSettingAsksAgainAndShowsTheNewAnswerAtOnce) {
  answer("getIsEuCitizen", "()Z", 1);
  storedConsent = false;
  openPanel();
  ASSERT_EQ(panel->consentLabel->getString(), "Not Personalized");
  const struct {
    int tag;
    // The stored answer starts as a refusal, so agreeing first makes both answers change the
    // label; a text that was not refreshed would fail.
    const char* shown;
  } answers[] = {{ConsentBox::kAgreeTag, "Personalized"}, {ConsentBox::kDenyTag, "Not Personalized"}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.shown);
    tapNode(panel->consentItem);
    ConsentBox* box = panel->consentBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), root);
    EXPECT_EQ(box->getLocalZOrder(), OptionsPanel::kOverlayZ);
    EXPECT_FALSE(panel->optionsMenu->isEnabled());
    tapNode(box->getChildByTag(ConsentBox::kMenuTag)->getChildByTag(a.tag));
    EXPECT_EQ(panel->consentLabel->getString(), a.shown);
    EXPECT_TRUE(panel->optionsMenu->isEnabled());
    EXPECT_EQ(panel->consentBox, nullptr);
  }
  // One call per answer: opening the question by itself reports nothing to the host.
  EXPECT_EQ(host.callCount("giveConsent"), 2);
}

TEST_F(OptionsPanelTest, OverlaysThatOutliveThePanelLeaveItAlone) {
  answer("getIsEuCitizen", "()Z", 1);
  openPanel();
  tapNode(panel->consentItem);
  ConsentBox* box = panel->consentBox;
  // Keeps the box alive past its removal, so that its parent can still be read; the release below
  // balances it.
  box->retain();
  // The back key closes the panel with the question still open: the question goes with it.
  panel->slideOut();
  // No frame has been stepped since slideOut, so the box has to go at the start of the slide and
  // not with the panel at its end.
  EXPECT_EQ(box->getParent(), nullptr);
  box->release();
  ASSERT_TRUE(app.runUntil(20, [&] { return !panelInOwner(); }));

  openPanel();
  tapNode(panel->crossPromoItem);
  auto* promo = static_cast<QVCrossPromo*>(promoChanges.back());
  panel->slideOut();
  ASSERT_TRUE(app.runUntil(20, [&] { return !panelInOwner(); }));
  // Stops the closeRequested handler and the helpers from reaching the destroyed panel through
  // this pointer.
  panel = nullptr;
  app.step(2);  // the panel is gone for good now
  const std::size_t changes = promoChanges.size();
  promo->onBackButtonPressed();
  // The promotion stayed on the root layer after the panel went. Closing it now must not call back
  // into the panel, and an unchanged log shows that the handler did not run.
  EXPECT_EQ(promoChanges.size(), changes);
}
