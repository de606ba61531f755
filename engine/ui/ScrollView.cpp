/*
 * Moves a container node behind a fixed rectangle in answer to one finger, and can keep it moving
 * after the finger lifts. The touch handlers turn finger travel into offsets and record timed
 * samples; on release the samples become a speed, which onDragReleased turns into a glide. Glides
 * and animations share motion_, and a scheduled callback advances them in fixed steps until
 * motion_ is idle and no finger is down. Drags, glide steps and animation steps reach the
 * container through applyOffset, which marks the move as internal so that setContentOffset does
 * not stop the motion it belongs to.
 */
#include "engine/ui/ScrollView.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/sdl/Renderer.h"

namespace tl {

namespace {
const char* const kMotionKey = "tl.ScrollView.motion";
// Gliding: speed kept per step, and the speed below which the content stops (points per second).
constexpr float kFriction = 0.95f;
constexpr float kStopSpeed = 30.0f;
constexpr float kMaxSpeed = 6000.0f;
// Past an end: speed kept per step, share of the distance back recovered per step, and how far the content may
// go past an end (fraction of the view).
constexpr float kOutsideFriction = 0.6f;
constexpr float kSpring = 0.2f;
constexpr float kMaxOvershoot = 0.2f;
// Dragging past an end moves the content by this share of the finger's travel.
constexpr float kDragResistance = 0.5f;
// The release speed is measured over this much of the drag's end.
constexpr float kVelocityWindow = 0.1f;
// The spring recovers a fifth of the remaining distance per step and would never land exactly, so
// content this close (in points) and slow enough is put on its bound.
constexpr float kSettleDistance = 0.5f;
constexpr float kEpsilon = 1e-4f;

float clampAxis(float value, float lo, float hi) { return std::min(std::max(value, lo), hi); }
}  // namespace

ScrollView* ScrollView::create() {
  auto* view = new ScrollView();
  return finishCreate(view, view->init());
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  auto* view = new ScrollView();
  return finishCreate(view, view->initWithViewSize(viewSize, container));
}

// The listener's callbacks hold a raw pointer to this view, so the listener must leave the
// dispatcher before the view is gone, even if onExit did not run.
ScrollView::~ScrollView() {
  if (listener_) {
    Director::getInstance().getEventDispatcher().removeEventListener(listener_);
    safeRelease(listener_);
  }
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200)); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!Layer::init()) return false;
  viewSize_ = Size(std::max(0.0f, viewSize.width), std::max(0.0f, viewSize.height));
  if (!container) {
    Layer* layer = Layer::create();
    layer->setContentSize(viewSize_);
    container = layer;
  }
  setContainer(container);
  return true;
}

// Null and the current container are ignored, so once a container is set there always is one. The
// Node:: calls are needed: this class's own addChild puts nodes into the container, which here
// would add the container to itself.
void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  if (container_) Node::removeChild(container_, true);
  container_ = container;
  // Makes the container's position that of its lower-left corner, whatever its scale, so that the
  // position can serve as the content offset.
  container_->setIgnoreAnchorPointForPosition(false);
  container_->setAnchorPoint(Vec2(0, 0));
  container_->setPosition(0, 0);
  Node::addChild(container_);
  Node::setContentSize(container_->getContentSize());
}

void ScrollView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (container_) container_->setContentSize(size);
}

void ScrollView::setViewSize(const Size& size) {
  viewSize_ = Size(std::max(0.0f, size.width), std::max(0.0f, size.height));
}

Rect ScrollView::getViewRect() const {
  return getNodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::addChild(Node* child) { container_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { container_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { container_->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  container_->addChild(child, localZOrder, name);
}

// --- Offsets ----------------------------------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

// The offset at which the content's top-right corner meets the view's. Content 500 wide in a view
// 200 wide gives 200 - 500 = -300; content 100 wide gives +100, which is above the maximum of 0
// and is sorted out by clampOffset.
Vec2 ScrollView::minContainerOffset() const {
  if (!container_) return Vec2();
  const Size content = container_->getContentSize();
  return Vec2(viewSize_.width - content.width * container_->getScaleX(),
              viewSize_.height - content.height * container_->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
  // For 100 x 100 content in a 200 x 200 view, lo is (100, 100) and hi is (0, 0): x is held to
  // 0..0 and y to 100..100, the top-left.
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  // Content smaller than the view rests against the view's left and top edges.
  return Vec2(clampAxis(offset.x, std::min(lo.x, hi.x), hi.x), clampAxis(offset.y, lo.y, std::max(lo.y, hi.y)));
}

Vec2 ScrollView::maskToDirection(const Vec2& v) const {
  switch (direction_) {
    case Direction::NONE: return Vec2();
    case Direction::HORIZONTAL: return Vec2(v.x, 0);
    case Direction::VERTICAL: return Vec2(0, v.y);
    case Direction::BOTH: return v;
  }
  return v;
}

// With bounce on, an offset past the ends is taken as given; without it, the offset is clamped. An
// animated call just sets up the motion, whose steps come back here with `animated` false.
void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  if (!container_) return;
  if (animated) {
    animateOffsetTo(offset, ANIMATION_DURATION);
    return;
  }
  if (!internalMove_) motion_ = Motion::IDLE;
  container_->setPosition(bounceable_ ? offset : clampOffset(offset));
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

// Restores the earlier flag instead of clearing it, so a nested call from an override or a
// delegate does not end the outer move's protection.
void ScrollView::applyOffset(const Vec2& offset) {
  const bool wasInternal = internalMove_;
  internalMove_ = true;
  setContentOffset(offset, false);
  internalMove_ = wasInternal;
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) { animateOffsetTo(offset, duration); }

void ScrollView::animateOffsetTo(const Vec2& offset, float duration) {
  // Written as a negation so that NaN takes the direct path too; stepOnce divides by the duration.
  if (!(duration > 0.0f)) {
    setContentOffset(offset, false);
    return;
  }
  motion_ = Motion::ANIMATING;
  animationFrom_ = getContentOffset();
  animationTo_ = offset;
  animationDuration_ = duration;
  animationTime_ = 0.0f;
  ensureStepping();
}

void ScrollView::relocateContainer(bool animated) {
  const Vec2 target = clampOffset(getContentOffset());
  if (target.fuzzyEquals(getContentOffset(), kEpsilon)) return;
  if (animated) {
    animateOffsetTo(target, ANIMATION_DURATION);
  } else {
    setContentOffset(target, false);
  }
}

bool ScrollView::isNodeVisible(Node* node) const {
  if (!node) return false;
  const Size size = node->getContentSize();
  const Rect box = node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
  return getViewRect().intersectsRect(box);
}

// --- Motion -----------------------------------------------------------------------------------------------------

void ScrollView::ensureStepping() {
  if (isScheduled(kMotionKey)) return;
  schedule([this](float dt) { advance(dt); }, kMotionKey);
}

void ScrollView::advance(float dt) {
  // The clock takes the whole frame while motion goes in steps: a 0.04 s frame runs two steps and
  // carries about 0.0067 s over.
  clock_ += static_cast<double>(dt);
  pending_ += dt;
  // A long frame catches up in steps; a tiny tolerance keeps 1/60 s frames at exactly one step each.
  while (pending_ >= STEP - kEpsilon) {
    pending_ -= STEP;
    stepOnce();
  }
  // The tolerance can leave a tiny negative rest, which would delay later steps if it added up.
  if (pending_ < 0.0f) pending_ = 0.0f;
  if (!dragging_ && motion_ == Motion::IDLE) {
    pending_ = 0.0f;
    unschedule(kMotionKey);
  }
}

void ScrollView::stepOnce() {
  if (motion_ == Motion::ANIMATING) {
    animationTime_ += STEP;
    const float t = std::min(1.0f, animationTime_ / animationDuration_);
    // Fast start, soft landing: at t = 0.5 the content has covered 1 - 0.125 = 0.875 of the way.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const bool done = t >= 1.0f;
    // Idle before the last move, so a delegate told of that move can start a new motion without
    // having it overwritten here.
    if (done) motion_ = Motion::IDLE;
    applyOffset(done ? animationTo_ : Vec2::lerp(animationFrom_, animationTo_, eased));
  } else if (motion_ == Motion::GLIDING) {
    stepGlide();
  }
}

void ScrollView::stepGlide() {
  const Vec2 offset = getContentOffset();
  // Far-off values pushed through clampOffset come back as the limits between which the content
  // may rest, small content included.
  const Vec2 lo = clampOffset(Vec2(-1e9f, -1e9f)), hi = clampOffset(Vec2(1e9f, 1e9f));
  const bool scrollX = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
  const bool scrollY = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
  bool settled = true;
  // One axis, one step. With a range of -300..0 and a view 200 wide, x = 30 at 600 points per
  // second moves to 40, is past the end, slows to 360 points per second and springs back by 40 x
  // 0.2 to 32; the overshoot limit is 40.
  auto axis = [&](float x, float& v, float low, float high, float overshoot) {
    x += v * STEP;
    if (!bounceable_) {
      if (x < low || x > high) v = 0.0f;
      x = clampAxis(x, low, high);
    } else if (x < low || x > high) {
      const float bound = x < low ? low : high;
      v *= kOutsideFriction;
      x += (bound - x) * kSpring;
      x = clampAxis(x, low - overshoot, high + overshoot);
      if (std::fabs(bound - x) < kSettleDistance && std::fabs(v) < kStopSpeed) {
        x = bound;
        v = 0.0f;
      }
    } else {
      v *= kFriction;
    }
    const bool inside = x >= low && x <= high;
    if (std::fabs(v) < kStopSpeed && inside) v = 0.0f;
    if (v != 0.0f || !inside) settled = false;
    return x;
  };
  Vec2 next = offset;
  if (scrollX) next.x = axis(offset.x, velocity_.x, lo.x, hi.x, kMaxOvershoot * viewSize_.width);
  if (scrollY) next.y = axis(offset.y, velocity_.y, lo.y, hi.y, kMaxOvershoot * viewSize_.height);
  if (settled) motion_ = Motion::IDLE;
  applyOffset(next);
}

// Zero velocity still starts a glide, because the glide is what springs content back from past an
// end.
void ScrollView::onDragReleased(const Vec2& velocity) {
  velocity_ = velocity;
  motion_ = Motion::GLIDING;
  ensureStepping();
}

Vec2 ScrollView::releaseVelocity() const {
  if (samples_.size() < 2) return Vec2();
  const auto& last = samples_.back();
  // A finger that rested before lifting throws nothing.
  if (clock_ - last.first > kVelocityWindow) return Vec2();
  // Finds the oldest sample within the window before the last one. With samples at 0, 0.05, 0.12
  // and 0.18 s the first two are too old, so the speed is measured from 0.12 to 0.18. If the last
  // sample is alone in the window, the one before it serves as the start.
  auto first = samples_.begin();
  while (std::next(first) != samples_.end() && last.first - first->first > kVelocityWindow) ++first;
  if (std::next(first) == samples_.end()) first = std::prev(std::prev(samples_.end()));
  // Samples taken within one frame share a clock value; one step as the minimum avoids a division
  // by zero.
  const float elapsed = std::max(STEP, static_cast<float>(last.first - first->first));
  Vec2 v = (last.second - first->second) / elapsed;
  const float speed = v.length();
  if (speed > kMaxSpeed) v = v * (kMaxSpeed / speed);
  return maskToDirection(v);
}

// --- Touches ----------------------------------------------------------------------------------------------------

float ScrollView::getMoveThreshold() const {
  // At 320 dpi the threshold is 14 pixels, or 7 points at a content scale of 2.
  float dpi = DEFAULT_DPI;
  float diagonal = 0.0f;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal >= 50.0f &&
      diagonal <= 1000.0f) {
    dpi = diagonal;
  }
  const float pixelsPerPoint = Director::getInstance().getContentScale();
  const float pixels = MOVE_INCH * dpi;
  return pixelsPerPoint > 0.0f ? pixels / pixelsPerPoint : pixels;
}

bool ScrollView::hasVisibleAncestors() const {
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

void ScrollView::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (listener_) listener_->setEnabled(enabled);
  if (!enabled && touchId_ >= 0) {
    // As if the finger had stopped and lifted: the content settles (a pager on a page).
    const bool moved = touchMoved_;
    endTouch();
    if (moved) {
      onDragReleased(Vec2());
    } else {
      // The finger may have caught content that was still past an end.
      relocateContainer(true);
    }
  }
}

void ScrollView::setSwallowTouches(bool swallow) {
  swallowTouches_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

void ScrollView::onEnter() {
  Layer::onEnter();
  if (listener_) return;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->retain();
  listener_->setSwallowTouches(swallowTouches_);
  listener_->setEnabled(touchEnabled_);
  // The callbacks go through the virtual handlers, so a subclass override receives the touch
  // first.
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void ScrollView::onExit() {
  if (listener_) {
    Director::getInstance().getEventDispatcher().removeEventListener(listener_);
    safeRelease(listener_);
  }
  // A finger still down is forgotten without onDragReleased, so leaving the scene starts no glide
  // or page snap.
  if (touchId_ >= 0) endTouch();
  Layer::onExit();
}

void ScrollView::endTouch() {
  touchId_ = -1;
  dragging_ = false;
  touchMoved_ = false;
  samples_.clear();
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  // A second finger is refused while the first is being followed.
  if (!touchEnabled_ || touchId_ >= 0 || !container_ || !hasVisibleAncestors()) return false;
  if (!getViewRect().containsPoint(touch->getLocation())) return false;
  touchId_ = touch->getID();
  dragging_ = true;
  touchMoved_ = false;
  touchStart_ = touchPoint_ = convertToNodeSpace(touch->getLocation());
  samples_.clear();
  samples_.emplace_back(clock_, touchPoint_);
  motion_ = Motion::IDLE;  // a finger catches gliding content
  // Stepping has to run during a drag as well, or clock_ would stand still and the samples would
  // carry no time.
  ensureStepping();
  return true;
}

Vec2 ScrollView::dragDelta(const Vec2& offset, const Vec2& delta) const {
  if (!bounceable_) return delta;
  const Vec2 lo = clampOffset(Vec2(-1e9f, -1e9f)), hi = clampOffset(Vec2(1e9f, 1e9f));
  // Pulled past an end, the content follows the finger reluctantly and no further than the overshoot limit.
  auto axis = [](float x, float d, float low, float high, float limit) {
    // Just a pull further outward is resisted; moving back is free. With an end at 0 and a limit
    // of 40, x = 35 and d = 20 give 35 + 10 = 45, cut to 40, so the content moves by 5.
    const float next = x + d;
    if ((next < low && d < 0.0f) || (next > high && d > 0.0f)) {
      const float resisted = x + d * kDragResistance;
      return clampAxis(resisted, low - limit, high + limit) - x;
    }
    return d;
  };
  return Vec2(axis(offset.x, delta.x, lo.x, hi.x, kMaxOvershoot * viewSize_.width),
              axis(offset.y, delta.y, lo.y, hi.y, kMaxOvershoot * viewSize_.height));
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (touch->getID() != touchId_ || !dragging_) return;
  const Vec2 point = convertToNodeSpace(touch->getLocation());
  if (!touchMoved_) {
    // Travel across the scroll direction does not count, so a vertical swipe cannot start a
    // horizontal scroll.
    const Vec2 travel = maskToDirection(point - touchStart_);
    if (direction_ == Direction::NONE || travel.length() < getMoveThreshold()) return;
    // The scroll starts here, without a jump by the threshold's distance.
    touchMoved_ = true;
    touchPoint_ = point;
    // Starting the samples afresh keeps the travel below the threshold out of the release speed.
    samples_.clear();
    samples_.emplace_back(clock_, point);
    return;
  }
  const Vec2 delta = maskToDirection(point - touchPoint_);
  touchPoint_ = point;
  samples_.emplace_back(clock_, point);
  while (samples_.size() > 2 && clock_ - samples_.front().first > 2.0f * kVelocityWindow) samples_.pop_front();
  const Vec2 offset = getContentOffset();
  applyOffset(offset + dragDelta(offset, delta));
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (touch->getID() != touchId_) return;
  const bool moved = touchMoved_;
  // Flag and speed are read before endTouch, which clears both touchMoved_ and the samples.
  const Vec2 velocity = moved ? releaseVelocity() : Vec2();
  endTouch();
  if (moved) {
    onDragReleased(velocity);
  } else {
    relocateContainer(true);  // caught while springing back
  }
}

// Calls the virtual onTouchEnded, so a cancelled touch still lets the content settle, and a
// subclass that overrides the end handler sees it too.
void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

// --- Drawing ----------------------------------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint8_t parentOpacity,
                       const Color3B& parentColor) {
  if (!isVisible()) return;
  if (!clipping_) {
    Layer::visit(renderer, parentTransform, parentOpacity, parentColor);
    return;
  }
  // The clip rectangle is built from viewSize_, because the node's content size is that of the
  // content and would clip nothing outside the view.
  const AffineTransform transform = parentTransform * getNodeToParentTransform();
  renderer.pushClipRect(transform.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
  Layer::visit(renderer, parentTransform, parentOpacity, parentColor);
  renderer.popClipRect();
}

}  // namespace tl
