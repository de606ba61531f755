/*
 * Drives a menu with simulated touches and checks three things: which callbacks run, which image
 * an item shows, and whether the touch goes on to what lies behind. A listener behind the menu
 * counts the touches the menu leaves alone, so a swallowed touch shows as a count that did not
 * change. The tests take the touch through its stages, from beginning over moving to ending,
 * because an item is selected while the finger is on it and runs its callback only on lifting.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/nodes/NodesTestSupport.h"

using namespace tl;

namespace {

// Two 200 x 100 buttons side by side in a menu, and a listener behind everything that counts the touches that
// reach it.
class MenuTest : public test::NodeTest {
 protected:
  void SetUp() override {
    NodeTest::SetUp();
    holder = Node::create();
    scene->addChild(holder);
    left = makeButton([this](Ref*) { ++leftTaps; });
    left->setPosition(300, 800);
    right = makeButton([this](Ref*) { ++rightTaps; });
    right->setPosition(520, 800);
    menu = Menu::create(left, right);
    holder->addChild(menu);
    behind = EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [this](Touch*, Event*) {
      ++touchesBehind;
      return true;
    };
    // This listener's turn comes after the menu's, so it hears only of touches that the menu did
    // not claim.
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(behind, 1);
    app.step(1);
  }

  MenuItemSprite* makeButton(const MenuItem::Callback& callback) {
    // The two states differ only in colour, so one pixel tells which image is showing.
    LayerColor* normal = LayerColor::create(Color4B(200, 0, 0, 255), 200, 100);
    LayerColor* pressed = LayerColor::create(Color4B(0, 0, 200, 255), 200, 100);
    return MenuItemSprite::create(normal, pressed, callback);
  }

  Node* holder = nullptr;
  Menu* menu = nullptr;
  MenuItemSprite* left = nullptr;
  MenuItemSprite* right = nullptr;
  EventListenerTouchOneByOne* behind = nullptr;
  int leftTaps = 0, rightTaps = 0, touchesBehind = 0;
};

}  // namespace

TEST_F(MenuTest, ATappedItemRunsItsCallbackAndSwallowsTheTouch) {
  EXPECT_EQ(left->getContentSize(), Size(200, 100));
  app.tap(Vec2(300, 800));
  EXPECT_EQ(leftTaps, 1);
  EXPECT_EQ(rightTaps, 0);
  EXPECT_EQ(touchesBehind, 0);
  app.tap(Vec2(300 + 99, 800 + 49));  // inside, near the corner
  EXPECT_EQ(leftTaps, 2);
  // The left button ends at 300 + 100 = 400 and the right one begins at 520 - 100 = 420, so 410
  // belongs to neither.
  app.tap(Vec2(410, 800));  // the gap between the buttons
  EXPECT_EQ(leftTaps + rightTaps, 2);
  EXPECT_EQ(touchesBehind, 1);
}

TEST_F(MenuTest, ThePressedImageShowsWhileTheFingerIsOnTheItem) {
  app.touchBegan(Vec2(300, 800));
  app.step(1);
  EXPECT_TRUE(left->isSelected());
  EXPECT_EQ(pixelAt(Vec2(300, 800)), Color4B(0, 0, 200, 255));
  app.touchMoved(Vec2(300, 1000));  // off the item: released, nothing runs on lifting
  EXPECT_FALSE(left->isSelected());
  EXPECT_EQ(pixelAt(Vec2(300, 800)), Color4B(200, 0, 0, 255));
  app.touchMoved(Vec2(520, 800));  // onto the other item
  EXPECT_TRUE(right->isSelected());
  // The item under the finger at the end runs, not the one where the touch began.
  app.touchEnded(Vec2(520, 800));
  EXPECT_EQ(leftTaps, 0);
  EXPECT_EQ(rightTaps, 1);
  EXPECT_FALSE(right->isSelected());

  app.touchBegan(Vec2(300, 800));
  app.touchMoved(Vec2(300, 1000));
  app.touchEnded(Vec2(300, 1000));
  EXPECT_EQ(leftTaps, 0);
}

TEST_F(MenuTest, AHiddenOrDisabledMenuOrItemLetsTheTouchPass) {
  struct Case {
    const char* what;
    std::function<void(bool)> set;  // true: make it unable to react
  };
  // Each entry makes the left button unable to react in one way. The loop undoes it before the
  // next entry, so every cause is tested alone.
  const Case cases[] = {
      {"menu hidden", [this](bool off) { menu->setVisible(!off); }},
      {"ancestor hidden", [this](bool off) { holder->setVisible(!off); }},
      {"menu disabled", [this](bool off) { menu->setEnabled(!off); }},
      {"item disabled", [this](bool off) { left->setEnabled(!off); }},
      {"item hidden", [this](bool off) { left->setVisible(!off); }},
  };
  for (const Case& c : cases) {
    c.set(true);
    // The listener's count grows from case to case, so each tap is compared with the count just
    // before it.
    const int before = touchesBehind;
    app.tap(Vec2(300, 800));
    EXPECT_EQ(leftTaps, 0) << c.what;
    EXPECT_EQ(touchesBehind, before + 1) << c.what;
    c.set(false);
  }
  app.tap(Vec2(300, 800));
  EXPECT_EQ(leftTaps, 1);
}

TEST_F(MenuTest, AnItemMayRemoveItsOwnMenu) {
  // The menu leaves the tree while its own item's callback is still running, so the touch handling
  // must cope with losing both in the middle of its work.
  left->setCallback([this](Ref*) {
    ++leftTaps;
    menu->removeFromParent();
  });
  app.tap(Vec2(300, 800));
  app.step(2);
  EXPECT_EQ(leftTaps, 1);
  EXPECT_EQ(holder->getChildrenCount(), 0u);
  app.tap(Vec2(300, 800));
  // The first tap was swallowed by the menu; only the second, made after the removal, reaches the
  // listener.
  EXPECT_EQ(touchesBehind, 1);
}

TEST_F(MenuTest, ALabelItemGrowsWhilePressedAndGreysOutWhenDisabled) {
  // The callback holds a reference to this local, so the item must not be tapped after the test
  // body ends.
  int taps = 0;
  Label* text = Label::createWithTTF("Next", test::kTestFont, 50);
  MenuItemLabel* item = MenuItemLabel::create(text, [&](Ref*) { ++taps; });
  item->setPosition(480, 300);
  menu->addChild(item);
  // The item takes over the label's size, which makes the area that reacts match the visible text.
  EXPECT_EQ(item->getContentSize(), text->getContentSize());
  app.touchBegan(Vec2(480, 300));
  EXPECT_FLOAT_EQ(item->getScale(), MenuItemLabel::PRESSED_ZOOM);
  app.touchEnded(Vec2(480, 300));
  EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
  EXPECT_EQ(taps, 1);
  item->setEnabled(false);
  // The disabled colour is set on the label itself, and enabling the item again has to put white
  // back.
  EXPECT_EQ(text->getColor(), item->getDisabledColor());
  app.tap(Vec2(480, 300));
  EXPECT_EQ(taps, 1);
  item->setEnabled(true);
  EXPECT_EQ(text->getColor(), Color3B::WHITE);
}
