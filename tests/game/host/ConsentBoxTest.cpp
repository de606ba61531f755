/*
 * Checks the consent question from the decision to ask it through to the scene that follows the
 * answer. The decision is tested alone against a fresh fake host; the other tests show a real box
 * in the headless app, tap its items and read back the host's recorded calls, the sound count and
 * the callback count. Layout and theme are checked on the nodes themselves, which are found by
 * tag, by child order or by label text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/host/ConsentBox.h"
#include "tests/game/host/HostTestSupport.h"

namespace {

class ConsentBoxTest : public HostTest {
 protected:
  // The callback counts into the fixture, so `answers` tells how often the box reported back. The
  // root layer owns the box; the returned pointer is good only while the box stays attached. One
  // frame is run so that the box is live in the scene before a test taps or measures it.
  ConsentBox* showBox() {
    ConsentBox* box = ConsentBox::create([this] { ++answers; });
    root->addChild(box);
    app.step();
    return box;
  }
  // The items hang under the menu, not directly under the box, so the lookup takes two steps. The
  // menu must exist; its lookup is not checked for null.
  static tl::Node* item(ConsentBox* box, int tag) {
    return box->getChildByTag(ConsentBox::kMenuTag)->getChildByTag(tag);
  }
  // Texts carry consecutive tags from kFirstTextTag, so valid indices run from 0 to kTextCount -
  // 1. The cast is unchecked and relies on those tags belonging to labels.
  static tl::Label* text(ConsentBox* box, int i) {
    return static_cast<tl::Label*>(box->getChildByTag(ConsentBox::kFirstTextTag + i));
  }
  // Edges in the box's own space.
  static float top(const tl::Node* n) { return n->getBoundingBox().getMaxY(); }
  static float bottom(const tl::Node* n) { return n->getBoundingBox().getMinY(); }
  static float left(const tl::Node* n) { return n->getBoundingBox().getMinX(); }
  static float right(const tl::Node* n) { return n->getBoundingBox().getMaxX(); }

  int answers = 0;
};

}  // namespace

TEST(ConsentDecisionTest, OnlyAnEuPlayerWithoutAnAnswerIsAskedAndOnlyTheyAreCheckedForOne) {
  const struct {
    const char* name;
    bool hostAnswers;
    bool euCitizen;
    bool answeredBefore;
    bool needToShow;
    int answerChecks;  // how often the host is asked whether consent was given
  } cases[] = {
      {"no host", false, false, false, false, 0},
      {"outside the European Union", true, false, false, false, 0},
      {"outside, with an answer somehow stored", true, false, true, false, 0},
      {"inside, not answered yet", true, true, false, true, 1},
      {"inside, answered before", true, true, true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host for each row starts the call counts at zero and keeps one row's answers out of
    // the next.
    tl::FakeHost host;
    if (c.hostAnswers) {
      host.answer(QVInterface::kHostClass, "getIsEuCitizen", "()Z", c.euCitizen);
      // The stored answer is supplied even for the player outside the European Union. The expected
      // count of 0 then shows that the citizen check alone settled the matter and the second
      // question was not put.
      host.answer(QVInterface::kHostClass, "consentFBoot", "()Z", c.answeredBefore);
    }
    EXPECT_EQ(ConsentBox::needToShow(), c.needToShow);
    EXPECT_EQ(host.callCount("consentFBoot"), c.answerChecks);
  }
}

TEST_F(ConsentBoxTest, EachAnswerReachesTheHostOnceHidesTheBoxAndRunsTheCallbackOnce) {
  const struct {
    const char* name;
    int tag;
    int personalised;
  } cases[] = {{"I Agree", ConsentBox::kAgreeTag, 1}, {"Deny", ConsentBox::kDenyTag, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Host calls and the answer counter are reset for each button; otherwise the second round
    // would find two giveConsent calls where it expects one.
    host.clearCalls();
    answers = 0;
    ConsentBox* box = showBox();
    tl::Node* pressed = item(box, c.tag);
    // The opposite button is kept as well, because after the first answer both have to be dead: a
    // late tap must not send the contrary choice.
    tl::Node* other = item(box, c.tag == ConsentBox::kAgreeTag ? ConsentBox::kDenyTag : ConsentBox::kAgreeTag);
    const int soundsBefore = soundsPlayed();

    tapNode(pressed);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(box->isAnswered());
    EXPECT_FALSE(box->isVisible());
    // The host receives a single number, 1 for agreeing and 0 for denying.
    EXPECT_EQ(host.lastArgs("giveConsent"), std::vector<int>{c.personalised});
    EXPECT_EQ(soundsPlayed(), soundsBefore + 1);
    // A hidden box takes no second answer, on either button.
    tapNode(pressed);
    tapNode(other);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(host.callCount("giveConsent"), 1);
    // An answered box is only hidden and stays in the root layer, so it is taken out before the
    // next round adds its own.
    box->removeFromParent();
  }
}

TEST_F(ConsentBoxTest, ThePrivacyLinkOpensThePolicySilentlyAndTheQuestionStaysOpen) {
  ConsentBox* box = showBox();
  // The sound count keeps growing over the test, so silence is shown by the count staying the same
  // across the tap.
  const int soundsBefore = soundsPlayed();
  tapNode(item(box, ConsentBox::kPrivacyLinkTag));
  EXPECT_EQ(host.callCount("visitPrivacy"), 1);
  EXPECT_EQ(soundsPlayed(), soundsBefore);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(host.callCount("giveConsent"), 0);
}

TEST_F(ConsentBoxTest, TextsShareOneEdgeThatCentresTheWidestAndStackBetweenTitleAndButtons) {
  ConsentBox* box = showBox();
  const tl::Size size = box->getContentSize();
  ASSERT_EQ(size.width, ConsentBox::kWidth);
  const tl::Rect onScreen = worldRect(box);
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  EXPECT_NEAR(onScreen.getMidX(), visible.width / 2, 0.5f);
  EXPECT_NEAR(onScreen.getMidY(), visible.height / 2, 0.5f);

  // Only the first three texts decide the margin; the last one is followed by the link on its
  // line. With a box 1000 wide and a widest text of 800, the margin would be 100 and every text
  // would start at x = 100.
  float widest = 0;
  for (int i = 0; i < 3; ++i) widest = std::max(widest, text(box, i)->getContentSize().width);
  const float margin = (ConsentBox::kWidth - widest) / 2;
  // The remaining checks make sense only if the widest text fits inside the box with room on both
  // sides.
  ASSERT_GT(margin, 0);
  float widestRight = 0;
  for (int i = 0; i < ConsentBox::kTextCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(left(text(box, i)), margin);
    if (i < 3) widestRight = std::max(widestRight, right(text(box, i)));
    if (i > 0) {
      // Y grows upward, so each text starts 30 below the lower edge of the one before it.
      EXPECT_FLOAT_EQ(top(text(box, i)), bottom(text(box, i - 1)) - 30);
    }
  }
  // The widest text leaves the same space on the right as on the left, which is what centres the
  // block although all texts are aligned left.
  EXPECT_FLOAT_EQ(widestRight, ConsentBox::kWidth - margin);
  // The side margin is used again below the top 140 units: with a margin of 100 the first text
  // would begin 240 below the box's upper edge.
  EXPECT_FLOAT_EQ(top(text(box, 0)), size.height - 140 - margin);

  tl::Node* link = item(box, ConsentBox::kPrivacyLinkTag);
  tl::Label* last = text(box, ConsentBox::kTextCount - 1);
  // The link continues the last text's line: 6 units after its right edge, with the same top, and
  // still inside the box.
  EXPECT_FLOAT_EQ(left(link), right(last) + 6);
  EXPECT_FLOAT_EQ(top(link), top(last));
  EXPECT_LE(right(link), ConsentBox::kWidth);

  // Nothing runs into the title above or the buttons below.
  EXPECT_LT(top(text(box, 0)), bottom(box->getChildByTag(ConsentBox::kTitleTag)));
  for (int tag : {ConsentBox::kAgreeTag, ConsentBox::kDenyTag}) {
    EXPECT_GT(bottom(last), top(item(box, tag))) << tag;
    EXPECT_GT(bottom(link), top(item(box, tag))) << tag;
  }
  EXPECT_FLOAT_EQ(item(box, ConsentBox::kDenyTag)->getPositionX(), 200);
  EXPECT_FLOAT_EQ(item(box, ConsentBox::kAgreeTag)->getPositionX(), ConsentBox::kWidth - 200);
}

TEST_F(ConsentBoxTest, EachThemeHasItsFramesTextColoursAndSceneBackground) {
  const struct {
    bool lightsOn;
    const char* cap;
    const char* middle;
    tl::Color3B title, agree, background;
  } cases[] = {
      {true, "pConsentBright1.png", "pConsentBright2.png", {233, 233, 233}, {255, 170, 59}, {250, 244, 225}},
      {false, "pConsentDark1.png", "pConsentDark2.png", {78, 66, 75}, {30, 174, 221}, {60, 57, 64}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lightsOn ? "lights on" : "lights off");
    // The theme has to be chosen before the scene is made, since the box and the background take
    // their look from it while being built.
    setLightsOn(c.lightsOn);
    tl::Scene* consentScene = ConsentBox::getConsentScene(tl::Scene::create);
    ASSERT_NE(consentScene, nullptr);
    EXPECT_EQ(consentScene->getName(), ConsentBox::kSceneName);
    // Checked before the scene runs: making the consent scene is enough to change the Director's
    // clear colour.
    EXPECT_EQ(tl::Director::getInstance().getClearColor(), tl::Color4F(c.background, 1.0f));
    app.runScene(consentScene);

    auto* box = dynamic_cast<ConsentBox*>(consentScene->getChildren().at(0));
    ASSERT_NE(box, nullptr);
    // The frame's three parts have to be the first three children, in the order left, middle,
    // right.
    const auto& parts = box->getChildren();
    auto* leftCap = dynamic_cast<tl::Sprite*>(parts.at(0));
    auto* middle = dynamic_cast<tl::Sprite*>(parts.at(1));
    auto* rightCap = dynamic_cast<tl::Sprite*>(parts.at(2));
    EXPECT_TRUE(showsFrame(leftCap, c.cap));
    EXPECT_TRUE(showsFrame(middle, c.middle));
    EXPECT_TRUE(showsFrame(rightCap, c.cap));
    // showsFrame accepts a null sprite and just reports false, so the checks above may run first;
    // from here on the parts are dereferenced.
    ASSERT_TRUE(leftCap && middle && rightCap);
    // Both ends use the same cap frame, and the right one is mirrored.
    EXPECT_TRUE(rightCap->isFlippedX());
    // The three parts close up without a gap and fill the box exactly.
    EXPECT_FLOAT_EQ(middle->getBoundingBox().getMinX(), leftCap->getBoundingBox().getMaxX());
    EXPECT_FLOAT_EQ(rightCap->getBoundingBox().getMinX(), middle->getBoundingBox().getMaxX());
    EXPECT_FLOAT_EQ(rightCap->getBoundingBox().getMaxX(), ConsentBox::kWidth);

    // Labels are searched in the running scene, so this works only after runScene has put the
    // consent scene on show.
    tl::Label* title = findLabel("Consent Notice");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getColor(), c.title);
    tl::Label* agree = findLabel("I Agree");
    ASSERT_NE(agree, nullptr);
    EXPECT_EQ(agree->getColor(), c.agree);
  }
}

TEST_F(ConsentBoxTest, TheFirstSceneGoesOnToTheGameSceneOnceAnswered) {
  app.runScene(ConsentBox::getConsentScene(tl::Scene::create));
  auto* box = dynamic_cast<ConsentBox*>(app.runningScene()->getChildren().at(0));
  ASSERT_NE(box, nullptr);
  tapNode(item(box, ConsentBox::kDenyTag));
  // Both conditions are needed: the name alone may already differ while the change of scene is
  // still in progress. The box is not touched after this wait, as it may have gone with its scene.
  ASSERT_TRUE(app.runUntil(150, [&] {
    return !tl::Director::getInstance().isInTransition() && app.runningScene()->getName() != ConsentBox::kSceneName;
  }));
  EXPECT_EQ(host.lastArgs("giveConsent"), std::vector<int>{0});
}
