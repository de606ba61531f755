#pragma once
// The level-end panel of the game scene and the one-stroke scene, as an owned helper: it builds the panel (the
// title with its two dots, the experience ring with the player level, the hide button and the "Next" arrow and
// label), opens it, runs the ring, and offers the level-up dialog. The owner adds, hides and removes the node
// and calls reset() when it goes.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/MenuItem.h"

namespace tl {
class Label;
class Node;
class ProgressTimer;
}  // namespace tl

class LevelEndPanel {
 public:
  static constexpr int kTag = 7382;

  struct Actions {
    std::function<void()> hide;  // the hide button: look at the board
    std::function<void()> next;  // the arrow and the label
  };

  // Builds a new panel (auto-released, not added) showing `title` and `playerLevel` in the ring; forgets any
  // panel built before.
  tl::Node* build(bool lightsOn, const std::string& title, int playerLevel, const Actions& actions);
  // Centres the panel on a screen of `visible`, adds it to `parent` at `z` with the panel tag and opens it from
  // a flat line to its fitted scale over 1 s.
  void open(tl::Node* parent, const tl::Size& visible, int z);
  // The experience ring from `startPercent`: with `levelUp` it fills up (calling `onLevelUp` when full), empties
  // and fills again to `endPercent`; otherwise it fills to `endPercent`.
  void runExperienceRing(float startPercent, float endPercent, bool levelUp, std::function<void()> onLevelUp);
  void setNextVisible(bool visible);
  void showRingLevel(int level);
  // Forgets the panel's parts (its owner removes the node).
  void reset();

  tl::Node* panel() const { return panel_; }
  tl::ProgressTimer* ring() const { return ring_; }
  tl::MenuItemSprite* nextArrow() const { return nextArrow_; }
  tl::MenuItemSprite* nextLabel() const { return nextLabel_; }

  // The level-up dialog: "You've reached level n!", the reward row and the single "Okay" button.
  static tl::Node* buildLevelUpDialog(int newLevel, bool lightsOn, const tl::Size& visible,
                                      const tl::MenuItem::Callback& okay);

 private:
  tl::Node* panel_ = nullptr;
  tl::ProgressTimer* ring_ = nullptr;
  tl::Label* ringLevel_ = nullptr;
  tl::MenuItemSprite* nextArrow_ = nullptr;
  tl::MenuItemSprite* nextLabel_ = nullptr;
};

// A part of a whole as a percentage; 0 when the whole is not positive.
float percentOf(int part, int whole);
