/*
 * Drives the loading screen from the first image request to the built database, or to the message
 * that stops it. HeldImages supplies the loader given to launch and keeps each request until the
 * test delivers or fails it by index, so the order of arrival is the test's choice. Frames pass
 * when the test steps the app, which separates what an image's arrival does (the count) from what
 * the loader's tick does (the bar and the database). The last test runs one start-up per missing
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/sdl/Texture2D.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/app/LaunchImages.h"
#include "game/data/GameDB.h"
#include "tests/game/app/StartupTestSupport.h"

namespace {

using LoadingTest = StartupTest;

// The bar fills by being scaled, so its horizontal scale is the filled share, from 0 to 1.
float barFill(const AppDelegate* delegate) { return delegate->progressBar->getScaleX(); }

}  // namespace

TEST_F(LoadingTest, ImagesArrivingInReverseOrderEachCountOnceAndTheDatabaseFollowsOnTheNextFrame) {
  HeldImages images;
  launch(images.loader());
  ASSERT_EQ(images.count(), kLaunchImages.size());
  for (std::size_t i = 0; i < images.count(); ++i) EXPECT_EQ(images.name(i), kLaunchImages[i].image);
  EXPECT_EQ(delegate_->loadedCount, 0);
  EXPECT_FLOAT_EQ(barFill(delegate_), 0.0f);
  ASSERT_TRUE(tl::Director::getInstance().getScheduler().isScheduled(AppDelegate::kLoaderKey, delegate_->loaderLayer));

  // The test and the decrement share one expression, so the body sees 6 down to 0 and the unsigned
  // index never wraps inside it.
  for (std::size_t i = images.count(); i-- > 0;) images.deliver(i);
  images.deliver(0);  // a second answer for one image must not count twice
  EXPECT_EQ(delegate_->loadedCount, 7);
  EXPECT_FALSE(GameDB::hasInstance()) << "the database is built by the loader tick, not by an image completion";

  // Every sheet's frames are registered against its texture, which draws smoothly.
  for (const LaunchImage& entry : kLaunchImages) {
    tl::Texture2D* texture = tl::TextureCache::getInstance().getTextureForKey(entry.image);
    ASSERT_NE(texture, nullptr) << entry.image;
    // Entries without a frame list need only be in the texture cache; smoothing is required of the
    // sheets.
    if (entry.frameList) {
      EXPECT_TRUE(texture->isAntiAliased()) << entry.image;
    }
  }
  EXPECT_GT(tl::SpriteFrameCache::getInstance().getFrameCount(), 0u);

  app_->step(1);
  EXPECT_TRUE(GameDB::hasInstance());
  EXPECT_EQ(delegate_->loadedCount, 8);
  // The count is already 8, seven images and the database, yet the bar shows the seven that were
  // in when this tick began.
  EXPECT_FLOAT_EQ(barFill(delegate_), 7.0f / 9.0f);
  ASSERT_TRUE(finishLoading());
  EXPECT_EQ(delegate_->getLoadFailure(), "");
}

TEST_F(LoadingTest, TheBarCountsNinthsAsImagesArrive) {
  HeldImages images;
  launch(images.loader());
  for (std::size_t i = 0; i < 4; ++i) images.deliver(i);
  app_->step(1);
  EXPECT_FLOAT_EQ(barFill(delegate_), 4.0f / 9.0f);
  EXPECT_FALSE(GameDB::hasInstance());
  // Its left end stays put while it grows: it is anchored at its left edge inside the frame.
  const tl::Rect box = delegate_->progressBar->getBoundingBox();
  EXPECT_NEAR(box.getMinX(), delegate_->progressBar->getPositionX(), 0.01f);
}

namespace {

// One start-up with a single thing missing. failingImage is an index into the requests, which
// arrive in the order of kLaunchImages.
struct MissingFileCase {
  const char* name;
  int failingImage;  // -1: every image loads
  bool withRegistry;
  bool withLevelData;
  const char* message;
  std::vector<const char*> otherWarnings;
};

}  // namespace

TEST_F(LoadingTest, AFileThatCannotBeLoadedIsNamedOnTheLoadingScreenAndLoggedOnce) {
  const MissingFileCase cases[] = {
      {"sheet", 5, true, true, "Could not load sheet_b_0.png", {}},
      {"font page", 1, true, true, "Could not load bmfont1_0.png", {}},
      {"level data", -1, true, false, "Could not load mapsdat", {"level data \"mapsdat\" could not be read"}},
      {"registry", -1, false, true, "Could not load mapsreg.mdata", {"registry \"mapsreg.mdata\" not found"}},
  };
  for (const MissingFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case searches a folder of its own, so a file left out here cannot be found among
    // another case's copies.
    const std::filesystem::path levels = std::filesystem::path(dataDir_) / c.name;
    std::filesystem::create_directories(levels);
    if (c.withRegistry) std::filesystem::copy_file(fixture("levels/mapsreg.mdata"), levels / "mapsreg.mdata");
    if (c.withLevelData) std::filesystem::copy_file(fixture("levels/mapsdat"), levels / "mapsdat");
    openApp({levels.string()});
    // Warnings are announced before the launch, since an unannounced one fails the test.
    app_->expectWarning(c.message);
    for (const char* warning : c.otherWarnings) app_->expectWarning(warning);

    HeldImages images;
    launch(images.loader());
    for (std::size_t i = 0; i < images.count(); ++i) {
      if (static_cast<int>(i) == c.failingImage) {
        images.fail(i);
      } else {
        images.deliver(i);
      }
    }
    // The order matters: the first frames let the database be built and ask for its level data,
    // the wait ends that read, and the later frames let the loader act on the result.
    app_->step(2);
    tl::FileUtils::waitForAsyncReads();
    app_->step(30);

    EXPECT_EQ(delegate_->getLoadFailure(), c.message);
    EXPECT_EQ(runningScene(), loadingScene_) << "the loader waits on its screen";
    EXPECT_NE(findLabel(c.message), nullptr) << "the message is shown";
    // With a failed image the six others count, 6/9. With a missing data file the seven images and
    // the database count, 8/9, and the last ninth stays open.
    const float expectedFill = c.failingImage < 0 ? 8.0f / 9.0f : 6.0f / 9.0f;
    EXPECT_FLOAT_EQ(barFill(delegate_), expectedFill) << "the bar never fills";
    int logged = 0;
    // Each match adds 1, so a loader that repeated its message on the later frames would give more
    // than one.
    for (const std::string& warning : app_->warnings()) logged += warning.find("Could not load") != std::string::npos;
    EXPECT_EQ(logged, 1);
    quit();
  }
}
