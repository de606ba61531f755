#pragma once
// The level grid: a vertical scroll view of numbered level buttons for the active world, five to a row. A button
// shows whether its level is done; a tap starts the level: a grid level loads into the game scene under the
// title menu while the buttons shrink away and the menu removes itself; a one-stroke level replaces the scene.
//
// A touch is a tap only while the scroll view has not started scrolling (its own move threshold); a finger that
// presses a button and then drags releases it. Buttons and labels far outside the view are hidden on every
// scroll step, so about one screen of them is drawn.
#include <vector>

#include "engine/ui/ScrollView.h"

namespace tl {
class Label;
}

class TitleSubmenuItem;

class TitleSubmenu : public tl::ScrollView, public tl::ScrollViewDelegate {
 public:
  static constexpr int kColumns = 5;
  static constexpr const char* kTapKey = "TaggingItem";

  // The button and label of one level (both null for an index outside the world).
  struct Entry {
    TitleSubmenuItem* item = nullptr;
    tl::Label* label = nullptr;
  };

  // The grid for the active world (the title menu passes 1), or null when the view cannot be made.
  static TitleSubmenu* createSubmenu(int kind);
  using tl::ScrollView::init;
  bool init(int kind);

  // Rebuilds every button and label for the active world.
  void reloadData();
  // The button and label of level i, created when absent and placed.
  Entry getMenuItemForIndex(int i, bool create = true);
  // Sits the grid on the title menu's grid close bar and sizes the view up to the screen's top.
  void updateViewAndPosition();
  // The window's width changed: the buttons are placed again for it; the grid keeps how far it was scrolled
  // down from its top row. A grid whose level was chosen is shrinking away and is left alone.
  void onVisibleSizeChanged(const tl::Size& size) override;
  // Scrolls to the top and lets the buttons grow in, row by row.
  void animateIn();
  // Shrinks the buttons away from the tapped row and then removes the title menu.
  void animateOut(int i);
  // Starts level i.
  void menuItemClicked(int i);

  void setContentOffset(const tl::Vec2& offset, bool animated = false) override;
  bool onTouchBegan(tl::Touch* touch, tl::Event* event) override;
  void onTouchMoved(tl::Touch* touch, tl::Event* event) override;
  void onTouchEnded(tl::Touch* touch, tl::Event* event) override;
  void onTouchCancelled(tl::Touch* touch, tl::Event* event) override;

  // ---- geometry and state, for the title menu and tests ------------------------------------------------
  int getLevelCount() const { return levelCount_; }
  float getButtonSize() const { return buttonSize_; }
  float getGap() const { return gap_; }
  TitleSubmenuItem* getPressedItem() const { return pressedItem; }
  tl::Node* getItemLayer() const { return itemLayer; }
  tl::Node* getLabelLayer() const { return labelLayer; }

 protected:
  TitleSubmenu() = default;

 private:
  // Culling after every content offset change.
  void updateAllThosePleps();
  // The first visible, resting button whose square holds the world point.
  TitleSubmenuItem* itemAt(const tl::Vec2& world) const;
  void releasePressed();
  void finishGrowIn();
  float fullScaleY(const TitleSubmenuItem* item) const;
  int countLevels() const;
  bool isLevelDone(int i) const;
  tl::Vec2 centreOf(int i) const;

  tl::Node* itemLayer = nullptr;
  tl::Node* labelLayer = nullptr;
  TitleSubmenuItem* pressedItem = nullptr;
  int levelCount_ = 0;
  int rows_ = 0;
  float buttonSize_ = 180.0f;
  float gap_ = 0.0f;
  float left_ = 0.0f;  // where the grid's columns start: 0 but on screens wider than they are tall
};
