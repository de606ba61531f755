/*
 * Checks when the cross promotion is offered, how its layer closes and what it shows. An offer
 * depends on a launch count and a download flag kept in UserDefaults, plus a state that lasts for
 * one launch; relaunch() from the base fixture drops the latter and keeps the stored values. The
 * tests call start() and isReady() in that order, as a title menu would, then open the layer and
 * follow its taps through the closing callback, the fake host and the sound count.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/data/GameDB.h"
#include "game/host/QVCrossPromo.h"
#include "tests/game/host/HostTestSupport.h"

namespace {

class CrossPromoTest : public HostTest {
 protected:
  // What a new title menu does: count the launch, then ask whether to offer the layer.
  static bool titleMenuOffers() {
    QVCrossPromo::start();
    return QVCrossPromo::isReady();
  }
  // Both stored values are read straight from UserDefaults, so the tests see what was saved and
  // not what the promotion believes.
  static int storedLaunches() { return tl::UserDefaults::getInstance().getIntegerForKey(QVCrossPromo::kBootCountKey); }
  static bool storedDownload() { return tl::UserDefaults::getInstance().getBoolForKey(QVCrossPromo::kDownloadedKey); }

  // The callback counts closings in the fixture. The root layer holds the layer, which removes
  // itself on closing, so a test that looks at it afterwards has to retain it first.
  QVCrossPromo* showLayer() {
    QVCrossPromo* promo = QVCrossPromo::getInstance([this] { ++closings; });
    root->addChild(promo);
    app.step();
    return promo;
  }
  static tl::Node* item(QVCrossPromo* promo, int tag) {
    return promo->getChildByTag(QVCrossPromo::kMenuTag)->getChildByTag(tag);
  }

  int closings = 0;
};

}  // namespace

TEST_F(CrossPromoTest, OfferedFromTheSecondLaunchOnOncePerLaunchUntilTheDownload) {
  const struct {
    const char* name;
    bool newLaunch;
    bool download;  // the player downloads from a layer opened now
    bool offered;
  } steps[] = {
      {"first launch", false, false, false},
      {"first launch, title menu again", false, false, false},
      {"second launch", true, false, true},
      {"second launch, title menu again", false, false, false},
      {"third launch, the player downloads", true, true, true},
      {"fourth launch", true, false, false},
      {"fifth launch", true, false, false},
  };
  // The rows build on each other and cannot be reordered: each one inherits the count, the
  // download flag and the launch state left by those before it.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // The first launch needs no relaunch, because the fixture has already started with fresh data.
    // Rows without one repeat the title menu within the same launch, where an offer must not come
    // a second time.
    if (s.newLaunch) relaunch();
    EXPECT_EQ(titleMenuOffers(), s.offered);
    // The download is made after the offer has been checked, so it affects only the launches that
    // follow.
    if (s.download) tapNode(item(showLayer(), QVCrossPromo::kDownloadTag));
  }
  EXPECT_TRUE(storedDownload());
  // Every title menu counts, so the count is at least the number of launches.
  EXPECT_GE(storedLaunches(), 5);
}

TEST_F(CrossPromoTest, StoredLaunchCountsOutOfRangeNeitherWrapNorOffer) {
  const struct {
    int stored;
    int afterStart;
    bool offered;
  } cases[] = {{INT_MAX, INT_MAX, true}, {-7, -6, false}, {0, 1, false}, {1, 2, true}};
  // The offer begins at a count of 2: a stored 1 becomes 2 and is offered, a stored 0 becomes 1
  // and is not. The largest int stays where it is, because adding one would overflow, and a
  // negative count simply climbs from -7 to -6.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    tl::UserDefaults::getInstance().setIntegerForKey(QVCrossPromo::kBootCountKey, c.stored);
    // Written out before relaunch() resets the defaults, so that the new launch reads this value
    // back from storage.
    tl::UserDefaults::getInstance().flush();
    relaunch();
    EXPECT_EQ(titleMenuOffers(), c.offered);
    EXPECT_EQ(storedLaunches(), c.afterStart);
  }
}

TEST_F(CrossPromoTest, EveryWayOutClosesOnceWithItsOwnSoundAndOnlyDownloadCallsTheHost) {
  const struct {
    const char* name;
    int tag;  // 0: the back key
    int promoCalls;
    bool downloaded;
    int sounds;
  } cases[] = {
      {"Download", QVCrossPromo::kDownloadTag, 1, true, 0},
      {"No, Thanks", QVCrossPromo::kNoThanksTag, 0, false, 1},
      {"back key", 0, 0, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The Download row stores the flag, so it is cleared for each row; otherwise the later rows
    // would find it already set.
    tl::UserDefaults::getInstance().setBoolForKey(QVCrossPromo::kDownloadedKey, false);
    host.clearCalls();
    closings = 0;
    QVCrossPromo* promo = showLayer();
    promo->retain();  // to look at it after it has left
    // Looked up while the layer is open and tapped again after it has closed.
    tl::Node* download = item(promo, QVCrossPromo::kDownloadTag);
    const int soundsBefore = soundsPlayed();

    if (c.tag) {
      tapNode(item(promo, c.tag));
    } else {
      // The back key has no item to tap, so its handler is called directly. Both presses together
      // may give only one closing and one sound.
      promo->onBackButtonPressed();
      promo->onBackButtonPressed();  // a second press finds it closed
    }
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(promo->isClosed());
    EXPECT_FALSE(promo->isVisible());
    // Closing takes the layer out of its parent as well as hiding it.
    EXPECT_EQ(promo->getParent(), nullptr);
    EXPECT_EQ(host.callCount("callPromo"), c.promoCalls);
    EXPECT_EQ(storedDownload(), c.downloaded);
    // Download is the one silent way out; the other two play a single sound each.
    EXPECT_EQ(soundsPlayed(), soundsBefore + c.sounds);
    // Where the layer was, nothing answers any more.
    tapNode(download);
    EXPECT_EQ(host.callCount("callPromo"), c.promoCalls);
    // Balances the retain above, once the last tap has used the layer's item.
    promo->release();
  }
  // The choice outlives the launch.
  tl::UserDefaults::getInstance().setBoolForKey(QVCrossPromo::kDownloadedKey, false);
  tapNode(item(showLayer(), QVCrossPromo::kDownloadTag));
  // The defaults are reset here, so the flag checked next has to come from storage and not from
  // memory.
  relaunch();
  EXPECT_TRUE(storedDownload());
}

TEST_F(CrossPromoTest, ThePictureFollowsTheThemeAndTheButtonsKeepTheirColours) {
  const struct {
    bool lightsOn;
    const char* picture;
  } cases[] = {{true, "QuboAdBright.png"}, {false, "QuboAdDark.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    setLightsOn(c.lightsOn);
    QVCrossPromo* promo = showLayer();
    auto* picture = dynamic_cast<tl::Sprite*>(promo->getChildByTag(QVCrossPromo::kPictureTag));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(showsFrame(picture, c.picture));
    // The layer takes its size from the picture, which is why the buttons' places below are worked
    // out from the picture's width.
    EXPECT_EQ(promo->getContentSize(), picture->getContentSize());
    const tl::Rect onScreen = worldRect(promo);
    const tl::Size visible = tl::Director::getInstance().getVisibleSize();
    EXPECT_NEAR(onScreen.getMidX(), visible.width / 2, 0.5f);
    EXPECT_NEAR(onScreen.getMidY(), visible.height / 2, 0.5f);

    // The buttons stand 200 in from either side: on a picture 1000 wide they would be at x = 200
    // and x = 800.
    const float width = picture->getContentSize().width;
    const struct {
      int tag;
      float x;
      tl::Color3B tint;
    } buttons[] = {{QVCrossPromo::kNoThanksTag, 200, {97, 100, 116}},
                   {QVCrossPromo::kDownloadTag, width - 200, {19, 165, 191}}};
    for (const auto& b : buttons) {
      auto* button = dynamic_cast<tl::MenuItemSprite*>(item(promo, b.tag));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->getPosition(), tl::Vec2(b.x, 115));
      EXPECT_EQ(button->getNormalImage()->getColor(), b.tint);
      // The pressed image has the same tint as the normal one, in both themes.
      EXPECT_EQ(button->getSelectedImage()->getColor(), b.tint);
    }
    promo->removeFromParent();
  }
}

// Counting the launch does not decode the promotion's sheet there and then (it would hold up the title menu's
// first frame on every launch): the sheet arrives from the background a frame or so later. A layer asked for
// before that still shows its picture.
TEST_F(CrossPromoTest, TheSheetArrivesInTheBackgroundAndAnEarlyLayerStillShowsItsPicture) {
  tl::SpriteFrameCache& frames = tl::SpriteFrameCache::getInstance();
  // Drops both frames and the texture behind them. If either were left in its cache, the checks
  // could pass without the sheet having been loaded again.
  auto forgetSheet = [&frames] {
    frames.removeSpriteFrameByName("QuboAdBright.png");
    frames.removeSpriteFrameByName("QuboAdDark.png");
    tl::TextureCache::getInstance().removeTextureForKey("sheet_crosspromo-0001-default.png");
  };
  forgetSheet();
  QVCrossPromo::start();
  EXPECT_FALSE(frames.hasSpriteFrame("QuboAdBright.png")) << "start() decoded the sheet on the spot";
  // Two steps are needed: the wait lets the background decode finish, and the frame after it
  // delivers the result on the main thread, where the sprite frames are registered.
  tl::TextureCache::getInstance().waitForDecodes();
  app.step();
  EXPECT_TRUE(frames.hasSpriteFrame("QuboAdBright.png"));

  // The second half starts from an empty cache again, so the layer cannot live off the sheet
  // delivered above.
  forgetSheet();
  QVCrossPromo::start();
  setLightsOn(true);
  QVCrossPromo* promo = showLayer();  // before the background decode has been delivered
  auto* picture = dynamic_cast<tl::Sprite*>(promo->getChildByTag(QVCrossPromo::kPictureTag));
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(showsFrame(picture, "QuboAdBright.png"));
}
