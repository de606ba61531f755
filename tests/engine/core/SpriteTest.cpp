/*
 * Tests the way of an image from a file to the screen: loading it in the background or at once,
 * cutting it into named frames, and drawing sprites whose pixels are then read back. The fixture
 * writes a small sheet and its frame list into a temporary directory, adds that to the search
 * paths and runs an empty scene. Background requests report back during a later app step, so each
 * test steps before it looks at a result or a pixel. The texture and frame caches are reached as
 * singletons, so a test that needs an empty texture cache clears it itself.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/Texture2D.h"
#include "engine/platform/sdl/TextureCache.h"
#include "tests/harness/HeadlessApp.h"

using namespace tl;

namespace {

// The rectangles match those painted by writeSheetImage, measured from the top left of the image.
// A change in one place needs the same change in the other.
const char* kFrameList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>white.png</key>
    <dict>
      <key>frame</key><string>{{2,2},{16,16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,16}</string>
    </dict>
    <key>green.png</key>
    <dict>
      <key>frame</key><string>{{20,2},{32,16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{32,16}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>size</key><string>{64,32}</string>
    <key>textureFileName</key><string>sheet_test.png</string>
  </dict>
</dict>
</plist>
)";

// A sheet on disk: a white 16 x 16 frame and a green 32 x 16 frame on a transparent 64 x 32 image.
struct SheetFixture : ::testing::Test {
  test::HeadlessApp app;
  std::filesystem::path dir;
  Scene* scene = nullptr;

  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("tl-sheet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Both files are in place before the directory becomes a search path, so the bare names used
    // by the tests can be found from the start.
    writeSheetImage();
    std::ofstream(dir / "sheet_test.plist") << kFrameList;
    FileUtils::getInstance().addSearchPath(dir.string());
    scene = Scene::create();
    app.runScene(scene);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void writeSheetImage() {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 0, 0, 0));
    SDL_Rect white{2, 2, 16, 16}, green{20, 2, 32, 16};
    SDL_FillRect(image, &white, SDL_MapRGBA(image->format, 255, 255, 255, 255));
    SDL_FillRect(image, &green, SDL_MapRGBA(image->format, 0, 255, 0, 255));
    // A failed ASSERT leaves only this method, not the test that called it; the test then goes on
    // and fails at its first load.
    ASSERT_EQ(IMG_SavePNG(image, (dir / "sheet_test.png").c_str()), 0);
    SDL_FreeSurface(image);
  }

  // Requests the sheet and steps one frame to receive it; null means that the load failed. The
  // callback writes to locals by reference, so it has to run before this method returns, which the
  // check after the step confirms.
  Texture2D* loadSheetAsync() {
    Texture2D* loaded = nullptr;
    bool done = false;
    TextureCache::getInstance().addImageAsync("sheet_test.png", [&](Texture2D* texture) {
      loaded = texture;
      done = true;
    });
    EXPECT_FALSE(done);  // completions always come later, on the main thread
    app.step(1);
    EXPECT_TRUE(done);
    return loaded;
  }
};

}  // namespace

TEST_F(SheetFixture, AFrameListIsReadAndItsSpritesDrawTheirRegion) {
  Texture2D* sheet = loadSheetAsync();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->getPixelsWide(), 64);
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet_test.plist", sheet));
  SpriteFrame* green = SpriteFrameCache::getInstance().getSpriteFrameByName("green.png");
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green->getRect(), Rect(20, 2, 32, 16));

  Sprite* tinted = Sprite::createWithSpriteFrameName("white.png");
  EXPECT_EQ(tinted->getContentSize(), Size(16, 16));
  tinted->setScale(10.0f);
  tinted->setPosition(200, 400);
  tinted->setColor(Color3B(255, 128, 0));
  scene->addChild(tinted);
  Sprite* faded = Sprite::createWithSpriteFrameName("green.png");
  faded->setScale(10.0f);
  // The sprite turns about its centre, which stays at (700, 1000).
  faded->setRotation(90);  // 32 x 16 turned upright: 160 wide, 320 high on screen
  faded->setPosition(700, 1000);
  faded->setOpacity(128);
  scene->addChild(faded);
  app.step(1);

  // The frame is captured once and then sampled at several points, each converted from design
  // units to a pixel of the image.
  const FrameImage frame = app.capture();
  auto at = [&](Vec2 p) {
    const Vec2 px = app.designToPixel(p);
    return frame.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
  };
  EXPECT_EQ(at(Vec2(200, 400)), Color4B(255, 128, 0, 255));
  EXPECT_EQ(at(Vec2(200 + 90, 400)), Color4B(0, 0, 0, 255));  // past the 160-point-wide sprite
  // The point is 140 above the centre: inside the turned sprite's half height of 160, but outside
  // the 80 it had before turning. At opacity 128 over black, full green comes out near 128. The
  // last sample lies 100 to the side, beyond the half width of 80.
  const Color4B half = at(Vec2(700, 1000 + 140));             // still inside once rotated
  EXPECT_EQ(half.r, 0);
  EXPECT_NEAR(half.g, 128, 2);
  EXPECT_EQ(at(Vec2(700 + 100, 1000)), Color4B(0, 0, 0, 255));
}

TEST_F(SheetFixture, AMissingFrameDrawsAMagentaSquareAndWarnsOncePerName) {
  // One announced warning has to cover both sprites below, since the name is reported only the
  // first time.
  app.expectWarning("missing sprite frame nope.png");
  Sprite* first = Sprite::createWithSpriteFrameName("nope.png");
  Sprite* second = Sprite::createWithSpriteFrameName("nope.png");  // no second warning
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isPlaceholder() && second->isPlaceholder());
  first->setPosition(480, 853);
  scene->addChild(first);
  app.step(1);
  EXPECT_EQ(app.pixelAt(Vec2(480, 853)), Color4B(255, 0, 255, 255));
}

TEST_F(SheetFixture, AMissingImageCompletesWithNullAndAWarning) {
  app.expectWarning("missing image nothing-here.png");
  bool called = false;
  // Starts as a non-null marker that is never dereferenced, so the null checked at the end must
  // have come from the callback.
  Texture2D* result = reinterpret_cast<Texture2D*>(1);
  TextureCache::getInstance().addImageAsync("nothing-here.png", [&](Texture2D* texture) {
    called = true;
    result = texture;
  });
  app.step(1);
  ASSERT_TRUE(called);
  EXPECT_EQ(result, nullptr);
}

TEST_F(SheetFixture, RequestsForTheSameImageShareOneTexture) {
  Texture2D* a = nullptr;
  Texture2D* b = nullptr;
  // Both requests are made before any frame runs, so the second one finds the first still
  // unfinished and has to share its outcome. The later synchronous calls must then find the same
  // texture in the cache.
  TextureCache::getInstance().addImageAsync("sheet_test.png", [&](Texture2D* t) { a = t; });
  TextureCache::getInstance().addImageAsync("sheet_test.png", [&](Texture2D* t) { b = t; });
  app.step(1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(TextureCache::getInstance().addImage("sheet_test.png"), a);
  Sprite* whole = Sprite::create("sheet_test.png");
  EXPECT_EQ(whole->getTexture(), a);
  EXPECT_EQ(whole->getContentSize(), Size(64, 32));
}

TEST_F(SheetFixture, FramesOutsideTheirTextureAreRefused) {
  Texture2D* sheet = TextureCache::getInstance().addImage("sheet_test.png");
  ASSERT_NE(sheet, nullptr);
  std::string bad = kFrameList;
  // Both texts are 16 characters long. The moved frame would reach from x = 40 to 72, past the
  // sheet's width of 64.
  bad.replace(bad.find("{{20,2},{32,16}}"), 16, "{{40,2},{32,16}}");
  app.expectWarning("green.png lies outside its texture");
  // One bad frame makes the call return false, but the good frame beside it is still registered.
  EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithString(bad, sheet));
  EXPECT_TRUE(SpriteFrameCache::getInstance().hasSpriteFrame("white.png"));
  EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("green.png"));
  app.expectWarning("xml");  // the parser reports where the text breaks off
  app.expectWarning("frames dictionary");
  EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithString("<plist><dict>", sheet));
}

TEST_F(SheetFixture, FlippedSpritesMirrorTheirImage) {
  // A 2 x 1 image, red on the left and blue on the right.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  // The image has a single row of four-byte pixels, so plain indexing works and the row pitch
  // doesn't matter.
  auto* px = static_cast<Uint32*>(image->pixels);
  px[0] = SDL_MapRGBA(image->format, 255, 0, 0, 255);
  px[1] = SDL_MapRGBA(image->format, 0, 0, 255, 255);
  Texture2D* texture = Texture2D::createWithSurface(image);
  SDL_FreeSurface(image);
  ASSERT_NE(texture, nullptr);
  // Enlarged 200 times, the sprite spans x = 280 to 680, and the sample at 400 falls 0.6 pixels
  // into the image. That is past the first pixel's centre at 0.5, so smooth filtering would mix in
  // some blue and red would miss 255.
  texture->setAliasTexParameters();
  Sprite* sprite = Sprite::createWithTexture(texture);
  sprite->setScale(200.0f);
  sprite->setPosition(480, 853);
  scene->addChild(sprite);
  app.step(1);
  EXPECT_EQ(app.pixelAt(Vec2(400, 853)).r, 255);
  sprite->setFlippedX(true);
  app.step(1);
  EXPECT_EQ(app.pixelAt(Vec2(400, 853)).b, 255);
}

namespace {

// Paints the fixture's sheet file over with one colour, so that a draw shows which pixels a texture was made of.
void repaintSheetFile(const std::filesystem::path& dir, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, r, g, b, 255));
  ASSERT_EQ(IMG_SavePNG(image, (dir / "sheet_test.png").c_str()), 0);
  SDL_FreeSurface(image);
}

}  // namespace

// The file is repainted red after the prefetch, so the colour on screen tells where the pixels
// came from: white from the prefetch, red from a fresh read of the file.
TEST_F(SheetFixture, APrefetchedImageWaitsForItsLoadWhichTakesItsPixelsAndRemovingAllDropsIt) {
  struct Case {
    const char* name;
    bool removeAllBetween;
    Color4B expected;  // where the sheet's white frame was
  };
  const Case cases[] = {
      {"the load takes the prefetched pixels", false, Color4B(255, 255, 255, 255)},
      {"emptying the cache drops them; the load reads the file", true, Color4B(255, 0, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextureCache& cache = TextureCache::getInstance();
    // Each round starts with an empty cache and a restored sheet; the round before left a loaded
    // texture and a red file.
    cache.removeAllTextures();
    writeSheetImage();
    cache.prefetchImage("sheet_test.png");
    // The decode must be finished before the file is repainted, or the prefetch itself might pick
    // up the red pixels.
    cache.waitForDecodes();
    app.step(1);
    EXPECT_EQ(cache.getTextureForKey("sheet_test.png"), nullptr) << "a prefetch makes no texture by itself";
    EXPECT_EQ(cache.getPendingCount(), 0u);
    repaintSheetFile(dir, 255, 0, 0);
    if (c.removeAllBetween) cache.removeAllTextures();

    Texture2D* loaded = loadSheetAsync();
    ASSERT_NE(loaded, nullptr);
    Sprite* whole = Sprite::createWithTexture(loaded);
    // The sheet's centre (32, 16) lands on the sprite's position. The white frame's centre is 22
    // pixels left of it and 6 above, so the sample falls on (260, 913); image rows count downwards
    // while design y grows upwards.
    whole->setScale(10.0f);
    whole->setPosition(480, 853);
    scene->addChild(whole);
    app.step(1);
    // The white frame's centre: (10, 10) of the 64 x 32 image, drawn ten times as large about the middle.
    EXPECT_EQ(app.pixelAt(Vec2(480 + (10 - 32) * 10, 853 + (16 - 10) * 10)), c.expected);
    // Taken out so that the next round shows its own sheet alone.
    whole->removeFromParent();
  }
}

TEST_F(SheetFixture, ALoadAskedForWhileItsPrefetchIsDecodingGetsTheTexture) {
  // The load that follows must join the running decode and still arrive within its single step,
  // leaving nothing pending.
  TextureCache::getInstance().prefetchImage("sheet_test.png");
  Texture2D* loaded = loadSheetAsync();  // asked at once: the decode is most likely still running
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->getPixelsWide(), 64);
  EXPECT_EQ(TextureCache::getInstance().getPendingCount(), 0u);
}

TEST_F(SheetFixture, ABackgroundLoadGoesToTheGpuWhenFirstDrawnWithTheFilteringSetBefore) {
  Texture2D* sheet = loadSheetAsync();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->getContentSize(), Size(64, 32)) << "its size is known before the upload";
  // Set before the first draw, so the setting has to be remembered until the upload and applied
  // then.
  sheet->setAliasTexParameters();
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet_test.plist", sheet));
  Sprite* white = Sprite::createWithSpriteFrameName("white.png");
  // The frame is drawn 160 wide, with its left edge at x = 120. The sample at 122 lies only 0.2
  // source pixels inside, nearer to the edge than to the first pixel's centre, which is where
  // smooth filtering would show.
  white->setScale(10.0f);
  white->setPosition(200, 400);
  scene->addChild(white);
  app.step(1);
  // Just inside its left edge: nearest-pixel filtering keeps it white; smooth filtering would mix in the
  // transparent pixel beside the frame.
  EXPECT_EQ(app.pixelAt(Vec2(200 - 78, 400)), Color4B(255, 255, 255, 255));
}

TEST_F(SheetFixture, GeometryOutsideTheWindowIsSkippedAndDrawnOnceItComesIn) {
  Texture2D* sheet = loadSheetAsync();
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet_test.plist", sheet));
  Sprite* white = Sprite::createWithSpriteFrameName("white.png");
  // Drawn 64 points wide, so it reaches 32 to each side of its position. At x = -100 its right
  // edge is at -68, fully out of view.
  white->setScale(4.0f);
  scene->addChild(white);
  const Renderer* renderer = Director::getInstance().getRenderer();
  // Left of, right of, above and below the window.
  for (const Vec2& outside : {Vec2(-100, 400), Vec2(1100, 400), Vec2(400, 1800), Vec2(400, -100)}) {
    SCOPED_TRACE(outside.x + outside.y);
    white->setPosition(outside);
    app.step(1);
    // The scene holds nothing else that draws, so a count of zero means that the sprite was
    // skipped.
    EXPECT_EQ(renderer->getDrawCallCount(), 0);
  }
  // Now spans x = -52 to 12, so the sample at 5 is inside the visible strip.
  white->setPosition(Vec2(-20, 400));  // mostly outside, its right part shows
  app.step(1);
  EXPECT_EQ(renderer->getDrawCallCount(), 1);
  EXPECT_EQ(app.pixelAt(Vec2(5, 400)), Color4B(255, 255, 255, 255));
}
