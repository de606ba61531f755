// One screen with each kind of node the game builds its menus from, loaded the way the game loads its art (a
// sheet decoded in the background), saved as "nodes_screenshot.png" in the working directory for a look.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/sdl/TextureCache.h"
#include "tests/engine/nodes/NodesTestSupport.h"

using namespace tl;

namespace {

constexpr Color4B kBackground(236, 232, 214, 255);
constexpr Color4B kTeal(19, 165, 191, 255);

// Each frame is {{x,y},{width,height}} with y counted down from the top of the sheet. The
// rectangles must match the shapes sheetPixel paints, or the sprites show the wrong part.
const char* kFrames = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>disc.png</key>
    <dict><key>frame</key><string>{{0,0},{128,128}}</string></dict>
    <key>ring.png</key>
    <dict><key>frame</key><string>{{128,0},{128,128}}</string></dict>
    <key>button.png</key>
    <dict><key>frame</key><string>{{0,128},{96,48}}</string></dict>
  </dict>
</dict>
</plist>
)";

// A 256 x 192 sheet: a white disc, a white ring and a white rounded button.
Color4B sheetPixel(int x, int y) {
  auto inCircle = [](float dx, float dy, float r) { return dx * dx + dy * dy <= r * r; };
  if (y < 128) {
    // Adding 0.5 measures from the pixel's centre, which keeps the shapes symmetric about (64, 64)
    // for the disc and (192, 64) for the ring.
    const float cx = (x < 128 ? 64.0f : 192.0f), dx = x + 0.5f - cx, dy = y + 0.5f - 64.0f;
    // The ring is the band between radius 44 and 62. The sweep checks at the end of the test
    // sample at radius 50 to land inside it.
    const bool inside = x < 128 ? inCircle(dx, dy, 62) : inCircle(dx, dy, 62) && !inCircle(dx, dy, 44);
    // Outside pixels are transparent but still white, so filtering along an edge does not mix in a
    // dark colour. White also lets setColor give exactly the tint asked for.
    return inside ? Color4B::WHITE : Color4B(255, 255, 255, 0);
  }
  // The button covers x 2 to 94 and y 130 to 174, which leaves a clear 2-pixel margin inside its
  // 96 x 48 frame.
  const bool button = x < 96 && y < 176 && std::abs(x + 0.5f - 48.0f) < 46.0f && std::abs(y + 0.5f - 152.0f) < 22.0f;
  return button ? Color4B::WHITE : Color4B(255, 255, 255, 0);
}

using ScreenshotTest = test::NodeTest;

}  // namespace

TEST_F(ScreenshotTest, AScreenOfSpritesLabelsAMenuAndARingIsDrawnAndSaved) {
  assets.writeImage("sheet_nodes.png", 256, 192, sheetPixel);
  assets.writeText("sheet_nodes.plist", kFrames);
  assets.writeDigitsPage();
  bool loaded = false;
  // The callback writes to a local by reference, so the test has to see it run before going on.
  // The frames are registered in the same step, because the sprites below look them up by name.
  TextureCache::getInstance().addImageAsync("sheet_nodes.png", [&](Texture2D* sheet) {
    loaded = sheet && SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet_nodes.plist", sheet);
  });
  EXPECT_FALSE(loaded);  // completions come later, on the main thread, between frames
  TextureCache::getInstance().waitForDecodes();
  // Waiting for the decodes only finishes the background work; frames still have to run for the
  // completion to be delivered.
  ASSERT_TRUE(app.runUntil(5, [&] { return loaded; }));

  const Size visible = scene->getContentSize();
  scene->addChild(LayerColor::create(kBackground), -1);

  Sprite* disc = Sprite::createWithSpriteFrameName("disc.png");
  disc->setPosition(visible.width * 0.25f, 1400);
  disc->setColor(Color3B(235, 88, 143));
  scene->addChild(disc);

  Label* title = Label::createWithTTF("Level Packs\r\nBeginner", test::kTestFont, 72, Size(), TextHAlignment::CENTER);
  title->setPosition(visible.width * 0.5f, 1150);
  title->setColor(Color3B(86, 85, 85));
  scene->addChild(title);

  Label* digits = Label::createWithBMFont(test::kDigitsFont, "0123456789");
  digits->setPosition(visible.width * 0.5f, 960);
  digits->setScale(2.5f);
  digits->setColor(Color3B(96, 89, 82));
  scene->addChild(digits);

  int presses = 0;
  // Builds one button from two tinted copies of the same frame. The normal image sits 6 points up,
  // so the caption goes at (48, 30): half of the 96 width, and half of the 48 height plus 6. The
  // caption is a child of the item and grows with its scale of 2.5.
  auto button = [&](const char* text, Color3B colour) {
    Sprite* normal = Sprite::createWithSpriteFrameName("button.png");
    normal->setPosition(0, 6);
    normal->setColor(colour);
    Sprite* pressed = Sprite::createWithSpriteFrameName("button.png");
    pressed->setColor(Color3B(colour.r / 2, colour.g / 2, colour.b / 2));
    auto* item = MenuItemSprite::create(normal, pressed, [&](Ref*) { ++presses; });
    item->setScale(2.5f);
    Label* caption = Label::createWithTTF(text, test::kTestFont, 20);
    caption->setPosition(48, 30);
    item->addChild(caption, 1);
    return item;
  };
  MenuItem* agree = button("I Agree", Color3B(19, 165, 191));
  agree->setPosition(visible.width * 0.5f + 140, 720);
  MenuItem* deny = button("Deny", Color3B(97, 100, 116));
  deny->setPosition(visible.width * 0.5f - 140, 720);
  scene->addChild(Menu::create(agree, deny));

  Sprite* track = Sprite::createWithSpriteFrameName("ring.png");
  track->setColor(Color3B(100, 100, 100));
  track->setPosition(visible.width * 0.5f, 400);
  scene->addChild(track);
  ProgressTimer* ring = ProgressTimer::create(Sprite::createWithSpriteFrameName("ring.png"));
  ring->getSprite()->setColor(Color3B(kTeal));
  ring->setPercentage(65);
  // The ring lies exactly over the grey track, so the part not swept shows the track's colour.
  ring->setPosition(track->getPosition());
  scene->addChild(ring, 1);
  Label* level = Label::createWithTTF("7", test::kTestFont, 60);
  level->setPosition(track->getPosition());
  level->setColor(Color3B(85, 76, 82));
  scene->addChild(level, 2);

  // The caps are 20 points wide at the sides and 12 high at top and bottom: 20 + 56 + 20 = 96 and
  // 12 + 24 + 12 = 48.
  Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrameName("button.png", Rect(20, 12, 56, 24));
  frame->setContentSize(Size(visible.width - 80, 120));
  frame->setPosition(visible.width * 0.5f, 200);
  frame->setColor(Color3B(223, 216, 196));
  scene->addChild(frame, -1);

  app.step(1);
  ASSERT_TRUE(app.saveScreenshot("nodes_screenshot.png"));

  // Every piece left a mark where it was put.
  EXPECT_EQ(pixelAt(disc->getPosition()), Color4B(235, 88, 143, 255));
  const Vec2 ringCentre = ring->getPosition();
  // Both offsets are 50 from the centre. Clockwise from the top, (30, 40) is at about 37 degrees
  // or 10 percent, and (-30, 40) at about 323 degrees or 90 percent.
  EXPECT_EQ(pixelAt(ringCentre + Vec2(30, 40)), kTeal);                         // early in the sweep
  EXPECT_EQ(pixelAt(ringCentre + Vec2(-30, 40)), Color4B(100, 100, 100, 255));  // past 65 percent: the track
  EXPECT_EQ(pixelAt(frame->getPosition() + Vec2(300, 0)), Color4B(223, 216, 196, 255));
  // Counts the points in a node's box that differ from the background, on a grid of every second
  // design point. Glyph shapes depend on the font, so a count is a steadier check for text than
  // single pixels.
  auto marked = [&](Node* node) {
    const FrameImage shot = app.capture();
    const Rect box = node->getBoundingBox();
    int changed = 0;
    for (float x = box.getMinX(); x < box.getMaxX(); x += 2) {
      for (float y = box.getMinY(); y < box.getMaxY(); y += 2) {
        // The box is in design units while the capture is in window pixels, so each point is
        // converted first.
        const Vec2 px = app.designToPixel(Vec2(x, y));
        if (shot.pixel(static_cast<int>(px.x), static_cast<int>(px.y)) != kBackground) ++changed;
      }
    }
    return changed;
  };
  EXPECT_GT(marked(title), 100);
  EXPECT_GT(marked(digits), 100);
  app.tap(agree->getPosition());
  // Both buttons raise the same counter, so exactly 1 also shows that the tap did not set off the
  // other one.
  EXPECT_EQ(presses, 1);
}
