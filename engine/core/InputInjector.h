#pragma once
// Plays touches and the back key into the director's event dispatcher at design coordinates, exactly where the
// platform layer delivers a player's input. Gestures that span frames (a tap leaves one frame for the work its
// handlers defer, a drag moves over several frames) advance time through the frame callback the owner gives,
// so the test harness and the launcher's autoplay drive the game through one path.
//
//   tl::InputInjector input([&] { stepOneFrame(); });
//   input.tap({480, 853});
//   input.drag(slot, cell);
#include <functional>

#include "engine/base/Geometry.h"

namespace tl {

class InputInjector {
 public:
  using StepFrame = std::function<void()>;

  explicit InputInjector(StepFrame stepFrame);

  // Raw touch phases; nothing is stepped.
  void touchBegan(const Vec2& point, int id = 0);
  void touchMoved(const Vec2& point, int id = 0);
  void touchEnded(const Vec2& point, int id = 0);
  void touchCancelled(const Vec2& point, int id = 0);

  // Began and ended at `point`, then one frame.
  void tap(const Vec2& point);
  // Began at `from`, then `moves` moves (at least one) along the straight line with a frame after each, ended at
  // `to`, then one frame. A frame also follows the began, so listeners see the finger rest before it moves.
  void drag(const Vec2& from, const Vec2& to, int moves = 8);
  // The back key pressed and released, then one frame.
  void pressBack();

 private:
  StepFrame stepFrame_;
};

}  // namespace tl
