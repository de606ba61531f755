/*
 * Draws nodes into an off-screen texture and checks the result on screen, in a saved PNG and by
 * reading pixels back. A pass goes beginWithClear, render, end, and the texture then reaches the
 * window as a node in the scene. The tests pin down orientation, premultiplied against straight
 * alpha, and what happens when the calls come in the wrong order.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/nodes/Layer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/sdl/Texture2D.h"
#include "tests/engine/nodes/NodesTestSupport.h"

using namespace tl;

namespace {
using RenderTextureTest = test::NodeTest;

Color4B surfacePixel(SDL_Surface* surface, int x, int y) {
  // RGBA32 fixes the byte order as r, g, b, a on any machine, and rows are stepped by pitch
  // because SDL may pad them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  const Color4B c(p[0], p[1], p[2], p[3]);
  SDL_FreeSurface(rgba);
  return c;
}
}  // namespace

TEST_F(RenderTextureTest, NodesDrawnIntoItShowUprightThroughItsSprite) {
  RenderTexture* rt = RenderTexture::create(200, 100);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->getContentSize(), Size(200, 100));
  // A red square in the texture's top-left corner, drawn with its own position.
  LayerColor* square = LayerColor::create(Color4B(255, 0, 0, 255), 50, 50);
  square->setPosition(0, 50);
  rt->beginWithClear(0, 0, 1, 1);
  rt->render(square);
  rt->end();
  EXPECT_FALSE(rt->isDrawing());

  rt->setPosition(480, 853);  // centred there: the texture spans (380..580, 803..903)
  scene->addChild(rt);
  EXPECT_EQ(pixelAt(Vec2(380 + 25, 903 - 25)), Color4B(255, 0, 0, 255));
  // A vertical flip would put the red here, since the square fills only y 50 to 100 of the
  // texture.
  EXPECT_EQ(pixelAt(Vec2(380 + 25, 803 + 25)), Color4B(0, 0, 255, 255));
  EXPECT_EQ(pixelAt(Vec2(580 - 25, 903 - 25)), Color4B(0, 0, 255, 255));

  // Another sprite of the same texture, drawn premultiplied as the header asks, shows the same.
  Sprite* copy = Sprite::createWithTexture(rt->getTexture());
  copy->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
  copy->setPosition(480, 400);
  scene->addChild(copy);
  // The copy is 100 high and centred on y 400, so its top edge is at 450.
  EXPECT_EQ(pixelAt(Vec2(380 + 25, 450 - 25)), Color4B(255, 0, 0, 255));
}

TEST_F(RenderTextureTest, SavedPixelsHaveStraightAlpha) {
  RenderTexture* rt = RenderTexture::create(64, 64);
  ASSERT_NE(rt, nullptr);
  LayerColor* half = LayerColor::create(Color4B(255, 0, 0, 128), 64, 32);
  rt->beginWithClear(0, 0, 0, 0);
  rt->render(half);
  rt->end();
  const std::string file = (assets.path() / "saved.png").string();
  ASSERT_TRUE(rt->saveToFile(file));
  SDL_Surface* saved = IMG_Load(file.c_str());
  ASSERT_NE(saved, nullptr);
  const Color4B bottom = surfacePixel(saved, 10, 50);  // image rows run downwards: the lower half
  // Premultiplied pixels would read about 128 for red, so 255 shows the saved colour was divided
  // by its alpha.
  EXPECT_NEAR(bottom.r, 255, 2);
  EXPECT_NEAR(bottom.a, 128, 2);
  EXPECT_EQ(surfacePixel(saved, 10, 10).a, 0);
  SDL_FreeSurface(saved);

  rt->clear(0, 1, 0, 1);
  EXPECT_EQ(rt->readPixels().pixel(10, 10), Color4B(0, 255, 0, 255));
}

TEST_F(RenderTextureTest, BadSizesAndMisuseAreRefused) {
  EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
  EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
  RenderTexture* rt = RenderTexture::create(8, 8);
  ASSERT_NE(rt, nullptr);
  app.expectWarning("outside begin/end");
  rt->render(Node::create());
  rt->end();  // without begin: nothing happens
  // Two begins are closed by a single end, so the second one must not open a nested pass.
  rt->begin();
  rt->begin();  // already drawing: ignored
  rt->end();
  app.step(1);  // the frame still draws to the window
}
