#pragma once
// A scrolling view: a container node (the content) moved behind a fixed view rectangle by dragging.
//
// - The view is `viewSize` large with its lower-left corner at the node's position; what lies outside it is
//   clipped away (setClippingToBounds). The content offset is the container's position: (0, 0) shows the
//   content's lower-left corner at the view's lower-left corner; the offset rests between minContainerOffset()
//   and maxContainerOffset() (content smaller than the view rests at the view's top-left).
// - A touch inside the view belongs to the view (swallowed) but only starts a scroll once the finger has travelled
//   7/160 inch along the scroll direction (getMoveThreshold, in design points; 160 dpi when the display cannot
//   tell). Below that the touch is a tap for the content: isTouchMoved() stays false.
// - After a scroll the content glides on and slows down, and springs back when it was pulled past an end
//   (bounce). Motion runs in fixed 1/60 s steps on the scheduler, so a fixed clock gives the same result every
//   time. Every change of offset goes through the virtual setContentOffset, so a subclass sees them all.
// - The touch handlers are virtual: a subclass may override them and call the base versions to keep scrolling.
#include <deque>
#include <string>
#include <utility>

#include "engine/nodes/Layer.h"

namespace tl {

class Event;
class EventListenerTouchOneByOne;
class ScrollView;
class Touch;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // The content offset changed.
  virtual void scrollViewDidScroll(ScrollView*) {}
};

class ScrollView : public Layer {
 public:
  enum class Direction { NONE, HORIZONTAL, VERTICAL, BOTH };

  static constexpr float MOVE_INCH = 7.0f / 160.0f;
  static constexpr float DEFAULT_DPI = 160.0f;
  // Seconds an animated setContentOffset takes.
  static constexpr float ANIMATION_DURATION = 0.15f;
  // Length of one simulation step.
  static constexpr float STEP = 1.0f / 60.0f;

  static ScrollView* create();
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  ~ScrollView() override;

  bool init() override;
  // The container defaults to an empty layer the size of the view.
  virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

  void setViewSize(const Size& size);
  const Size& getViewSize() const { return viewSize_; }
  // The view rectangle in world space.
  Rect getViewRect() const;

  Node* getContainer() const { return container_; }
  void setContainer(Node* container);
  // Sizes the content (the container); getContentSize answers it too.
  void setContentSize(const Size& size) override;

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }

  // Moves the content; animated over ANIMATION_DURATION. Called from outside, it also stops any gliding.
  virtual void setContentOffset(const Vec2& offset, bool animated = false);
  Vec2 getContentOffset() const;
  void setContentOffsetInDuration(const Vec2& offset, float duration);
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  // Brings the content back between the offset limits.
  void relocateContainer(bool animated);

  void setBounceable(bool bounceable) { bounceable_ = bounceable; }
  bool isBounceable() const { return bounceable_; }
  void setClippingToBounds(bool clipping) { clipping_ = clipping; }
  bool isClippingToBounds() const { return clipping_; }

  // A disabled view ignores touches; a scroll in progress ends as if the finger had stopped and lifted.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallowTouches_; }

  // A finger holds the view.
  bool isDragging() const { return dragging_; }
  // The current touch has travelled past the move threshold.
  bool isTouchMoved() const { return touchMoved_; }
  // The content moves without a finger (gliding, springing back or animating).
  bool isScrolling() const { return motion_ != Motion::IDLE; }
  // Stops gliding and animation where the content is.
  void stopScrolling() { motion_ = Motion::IDLE; }

  // The move threshold in design points for the current display and window.
  float getMoveThreshold() const;

  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }
  // True when any part of `node` (a descendant of the container) lies inside the view.
  bool isNodeVisible(Node* node) const;

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

  // Children added to a scroll view go into its container.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint8_t parentOpacity,
             const Color3B& parentColor) override;

 protected:
  ScrollView() = default;

  // The finger left after a scroll, moving at `velocity` (points per second along the scroll direction). The
  // default glides on; paging views snap instead.
  virtual void onDragReleased(const Vec2& velocity);
  // Eases the content to `offset` over `duration` seconds.
  void animateOffsetTo(const Vec2& offset, float duration);
  // The nearest offset the content may rest at.
  Vec2 clampOffset(const Vec2& offset) const;
  // Zeroes the components the direction does not scroll.
  Vec2 maskToDirection(const Vec2& v) const;
  // Moves the content as part of the view's own motion (through the virtual setter, without stopping motion).
  void applyOffset(const Vec2& offset);

 private:
  enum class Motion { IDLE, GLIDING, ANIMATING };
  void ensureStepping();
  void advance(float dt);
  void stepOnce();
  void stepGlide();
  void endTouch();
  Vec2 releaseVelocity() const;
  bool hasVisibleAncestors() const;
  Vec2 dragDelta(const Vec2& offset, const Vec2& delta) const;

  Node* container_ = nullptr;  // a child
  Size viewSize_;
  Direction direction_ = Direction::BOTH;
  bool bounceable_ = true;
  bool clipping_ = true;
  bool touchEnabled_ = true;
  bool swallowTouches_ = true;
  ScrollViewDelegate* delegate_ = nullptr;
  EventListenerTouchOneByOne* listener_ = nullptr;

  // The touch being followed.
  int touchId_ = -1;
  bool dragging_ = false;
  bool touchMoved_ = false;
  Vec2 touchStart_;  // node space
  Vec2 touchPoint_;
  std::deque<std::pair<double, Vec2>> samples_;  // (clock, touch point) while scrolling

  // Motion.
  Motion motion_ = Motion::IDLE;
  bool internalMove_ = false;
  double clock_ = 0.0;    // seconds the view has been stepped; double keeps time differences exact enough
  float pending_ = 0.0f;  // time not yet simulated
  Vec2 velocity_;
  Vec2 animationFrom_, animationTo_;
  float animationDuration_ = 0.0f, animationTime_ = 0.0f;
};

}  // namespace tl
