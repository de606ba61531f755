/*
 * Turns simple gesture calls into the dispatcher's touch and key phases, looking the dispatcher up
 * through the director on each call. Without a step callback the gestures still send their events,
 * but no frames pass in between.
 */
#include "engine/core/InputInjector.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/KeyCode.h"

namespace tl {

namespace {
EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }
}  // namespace

InputInjector::InputInjector(StepFrame stepFrame) : stepFrame_(std::move(stepFrame)) {}

void InputInjector::touchBegan(const Vec2& point, int id) { dispatcher().dispatchTouchBegan(id, point); }
void InputInjector::touchMoved(const Vec2& point, int id) { dispatcher().dispatchTouchMoved(id, point); }
void InputInjector::touchEnded(const Vec2& point, int id) { dispatcher().dispatchTouchEnded(id, point); }
void InputInjector::touchCancelled(const Vec2& point, int id) { dispatcher().dispatchTouchCancelled(id, point); }

void InputInjector::tap(const Vec2& point) {
  touchBegan(point);
  touchEnded(point);
  if (stepFrame_) stepFrame_();
}

void InputInjector::drag(const Vec2& from, const Vec2& to, int moves) {
  touchBegan(from);
  if (stepFrame_) stepFrame_();
  const int count = moves < 1 ? 1 : moves;
  for (int i = 1; i <= count; ++i) {
    // Starting i at 1 makes the last move land on `to`: four moves from x 0 to 100 visit 25, 50,
    // 75 and 100. The ended that follows repeats that position, so its delta is zero.
    touchMoved(Vec2::lerp(from, to, static_cast<float>(i) / count));
    if (stepFrame_) stepFrame_();
  }
  touchEnded(to);
  if (stepFrame_) stepFrame_();
}

void InputInjector::pressBack() {
  dispatcher().dispatchKeyPressed(KEY_BACK);
  dispatcher().dispatchKeyReleased(KEY_BACK);
  if (stepFrame_) stepFrame_();
}

}  // namespace tl
