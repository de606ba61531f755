#pragma once
// The art the game's start-up loads before anything else (its sprite sheets with their frame lists, and the
// bitmap-font pages), loaded the same way for a test that builds game nodes without running the start-up.
//
//   ASSERT_TRUE(tl::test::loadLaunchArt());
#include <gtest/gtest.h>

namespace tl::test {

// Adds every launch image to the texture cache and every sheet's frames to the sprite frame cache; fails naming
// the first image or frame list that did not load (the asset folder was not built or not found).
::testing::AssertionResult loadLaunchArt();

}  // namespace tl::test
