#pragma once
// The first-time tutorial's hand: a sprite over the board that blinks on a tile to tap or traces a stroke or a
// drag, pressed ("tHand2.png") and released ("tHand.png") as a finger is. The scene creates it on first use and
// keeps it; while a piece is carried, a faded copy of the piece rides on it.
#include <vector>

#include "engine/base/Geometry.h"
#include "game/grid/TileSpriteTag.h"

namespace tl {
class Action;
class Node;
class Sprite;
}  // namespace tl

class TutorialHand {
 public:
  static constexpr int kTag = TileSpriteTag::Overlay;  // on the board, left alone by its recolouring
  static constexpr int kZ = 99;
  // The faded copy of a carried piece, a child of the hand.
  static constexpr int kCarriedTag = 992;
  static constexpr const char* kReleasedFrame = "tHand.png";
  static constexpr const char* kPressedFrame = "tHand2.png";

  // The hand, created on first use as a child of `parent` at `centre` (parent space).
  tl::Sprite* ensure(tl::Node* parent, const tl::Vec2& centre);
  tl::Sprite* sprite() const { return hand_; }

  // Stops what the hand shows and lifts the finger; the carried copy is hidden.
  void stop();
  void setVisible(bool visible);
  bool isPressed() const;

  // Taps in place, forever: released for 1 s, pressed for 1 s.
  void runBlink();
  // The hand's fingertip at a world point.
  void placeAt(const tl::Vec2& world);
  // The repeating gesture along world points: at the first at once, 0.5 s, press, 0.5 s, 0.5 s to each next
  // point, 0.5 s, release, 0.5 s back to the first, 1 s. The press shows the carried copy when `carry` is set.
  // Without points the hand hides and presses and releases in place, 1 s each.
  tl::Action* gesture(const std::vector<tl::Vec2>& worldPoints, bool carry) const;
  // Stops the hand and runs `action` on it.
  void run(tl::Action* action);

  // The faded copy of a piece the hand carries (null: none).
  void setCarried(tl::Sprite* copy);
  void removeCarried();

 private:
  tl::Vec2 toParent(const tl::Vec2& world) const;

  tl::Sprite* hand_ = nullptr;
};
