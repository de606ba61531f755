/*
 * Walks the launch image table in order, caching each texture and registering its frames, and
 * stops at the first failure.
 */
#include "tests/harness/LaunchArt.h"

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/app/LaunchImages.h"

namespace tl::test {

::testing::AssertionResult loadLaunchArt() {
  for (const LaunchImage& image : kLaunchImages) {
    Texture2D* texture = TextureCache::getInstance().addImage(image.image);
    if (!texture) return ::testing::AssertionFailure() << "no launch image " << image.image;
    // An entry without a frame list needs only its texture; otherwise the frames are registered
    // against the one just loaded.
    if (image.frameList && !SpriteFrameCache::getInstance().addSpriteFramesWithFile(image.frameList, texture)) {
      return ::testing::AssertionFailure() << "no frame list " << image.frameList;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tl::test
