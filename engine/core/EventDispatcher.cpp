/*
 * Delivers touches and keys to registered listeners. Each dispatch sorts the live list into a
 * fresh snapshot, retains its members, calls those that are deliverable at that moment and
 * releases them again, so a callback can change the registrations while the walk goes on. A touch
 * is tracked from its began until it ends or is cancelled. The listeners that took it keep its id
 * among their claims, and the later phases are routed by those claims.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace tl {

// The caller gets an autoreleased listener and has no reference of its own to give back;
// registration adds the dispatcher's reference.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* listener = new EventListenerTouchOneByOne();
  listener->autorelease();
  return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* listener = new EventListenerKeyboard();
  listener->autorelease();
  return listener;
}

// Touches still in progress are dropped without a cancelled callback, because the listeners are
// removed first.
EventDispatcher::~EventDispatcher() {
  removeAllEventListeners();
  for (Touch* touch : touches_) touch->release();
}

// The listener is retained but the node is only a plain pointer, so the node's listeners have to
// be removed before it is destroyed. A null listener or node is ignored.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) return;
  if (listener->registered_) {
    TL_LOG_WARN("event listener registered twice; the second registration is ignored");
    return;
  }
  listener->retain();
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  // The counter only grows, so a listener that is removed and added again goes behind its ties.
  listener->order_ = nextOrder_++;
  // Removal leaves old claims in place. Without this reset, a listener added again could receive
  // moves of a touch it took in its earlier registration.
  if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->claimedTouches_.clear();
  listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener) return;
  if (listener->registered_) {
    TL_LOG_WARN("event listener registered twice; the second registration is ignored");
    return;
  }
  listener->retain();
  listener->registered_ = true;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->order_ = nextOrder_++;
  if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) touch->claimedTouches_.clear();
  listeners_.push_back(listener);
}

// Clearing registered_ is what stops a dispatch already under way, since its snapshot still
// contains the listener. The release comes last because it may destroy the listener. An unknown
// listener is ignored.
void EventDispatcher::removeEventListener(EventListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  listener->registered_ = false;
  listener->node_ = nullptr;
  listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  // Matches are collected first because removeEventListener erases from listeners_, which would
  // invalidate the loop over it.
  std::vector<EventListener*> doomed;
  for (EventListener* listener : listeners_) {
    if (listener->node_ == node) doomed.push_back(listener);
  }
  for (EventListener* listener : doomed) removeEventListener(listener);
  if (recursive) {
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
  }
}

void EventDispatcher::removeAllEventListeners() {
  while (!listeners_.empty()) removeEventListener(listeners_.back());
}

namespace {
// Numbers every node of the running scene in draw order; later numbers are drawn on top.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
  // The split below relies on this list having its negative z values first. For a parent with
  // children at z -1, 0 and 2, the numbers are 0 for the first child, 1 for the parent, then 2 and
  // 3.
  const auto& children = node->getChildrenInDrawOrder();
  std::size_t i = 0;
  // Children with a negative z draw before their parent.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order, next);
  order[node] = next++;
  for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}
}  // namespace

// Draw order is numbered anew for each event, so changes to the tree or to z show in the next one.
// With no running scene the map stays empty and just the fixed-priority listeners remain.
std::vector<EventListener*> EventDispatcher::sortedListeners() const {
  std::unordered_map<const Node*, int> drawIndex;
  int next = 0;
  if (Scene* scene = Director::getInstance().getRunningScene()) numberInDrawOrder(scene, drawIndex, next);

  std::vector<EventListener*> before, graph, after;
  for (EventListener* listener : listeners_) {
    if (listener->node_) {
      // Leaving out nodes without a number also guarantees that the at() lookups in the sort below
      // succeed.
      if (drawIndex.count(listener->node_)) graph.push_back(listener);
    } else if (listener->fixedPriority_ < 0) {
      before.push_back(listener);
    } else {
      after.push_back(listener);
    }
  }
  // Priorities 3, -1, 0 and -5 end up as -5, -1, then the scene graph, then 0, 3. Registration
  // order breaks ties because std::sort does not keep equal elements in place.
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_ : a->order_ < b->order_;
  };
  std::sort(before.begin(), before.end(), byPriority);
  std::sort(after.begin(), after.end(), byPriority);
  // The higher draw number wins, so what is drawn on top hears first. Equal numbers mean two
  // listeners on the same node.
  std::sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
    const int da = drawIndex.at(a->node_), db = drawIndex.at(b->node_);
    return da != db ? da > db : a->order_ < b->order_;
  });
  before.insert(before.end(), graph.begin(), graph.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// Asked right before each call and not while sorting, because an earlier handler in the same pass
// may have removed or disabled the listener or paused its node.
bool EventDispatcher::isDeliverable(const EventListener* listener) const {
  if (!listener->registered_ || !listener->enabled_) return false;
  return listener->node_ == nullptr || (listener->node_->isRunning() && !listener->node_->isPaused());
}

void EventDispatcher::dispatchTouchBegan(int touchId, const Vec2& location) {
  dispatchTouch(Phase::Began, touchId, location);
}
void EventDispatcher::dispatchTouchMoved(int touchId, const Vec2& location) {
  dispatchTouch(Phase::Moved, touchId, location);
}
void EventDispatcher::dispatchTouchEnded(int touchId, const Vec2& location) {
  dispatchTouch(Phase::Ended, touchId, location);
}
void EventDispatcher::dispatchTouchCancelled(int touchId, const Vec2& location) {
  dispatchTouch(Phase::Cancelled, touchId, location);
}

void EventDispatcher::dispatchTouch(Phase phase, int touchId, const Vec2& location) {
  auto found = std::find_if(touches_.begin(), touches_.end(), [&](Touch* t) { return t->getID() == touchId; });
  Touch* touch = found == touches_.end() ? nullptr : *found;

  if (phase == Phase::Began) {
    // A began for a finger we still track means we missed its end: close the old touch first.
    if (touch) dispatchTouch(Phase::Cancelled, touchId, touch->getLocation());
    // touches_ keeps the reference that comes with new; it is released when the touch ends.
    touch = new Touch(touchId, location);
    touches_.push_back(touch);
  } else {
    if (!touch) return;  // a move or end whose began we never saw
    touch->setLocation(location);
  }
  // A handler may end or cancel this same touch through a nested dispatch, which releases the
  // reference held by touches_. This one keeps the object alive until the function returns.
  touch->retain();

  // While the dispatcher is disabled nobody is called, yet the touch is still tracked and its
  // claims are still cleared at the end.
  std::vector<EventListener*> listeners = enabled_ ? sortedListeners() : std::vector<EventListener*>{};
  for (EventListener* listener : listeners) listener->retain();

  for (EventListener* base : listeners) {
    auto* listener = dynamic_cast<EventListenerTouchOneByOne*>(base);
    if (!listener) continue;
    Event event;
    event.currentTarget_ = listener->node_;
    auto& claimed = listener->claimedTouches_;
    const bool owns = std::find(claimed.begin(), claimed.end(), touchId) != claimed.end();
    if (phase == Phase::Began) {
      if (!isDeliverable(listener) || !listener->onTouchBegan) continue;
      // A listener that unregisters itself inside the callback gets no claim, and its swallow flag
      // does not hide the touch from the others.
      if (listener->onTouchBegan(touch, &event) && listener->registered_) {
        claimed.push_back(touchId);
        if (listener->swallow_) break;
      }
    } else if (owns) {
      // The claim goes before the deliverability check, so a listener whose node is paused loses
      // the touch without hearing its end. A move missed during a pause keeps the claim, and later
      // moves arrive again after resuming.
      if (phase != Phase::Moved) std::erase(claimed, touchId);
      if (!isDeliverable(listener)) continue;
      auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                      : phase == Phase::Ended ? listener->onTouchEnded
                                              : listener->onTouchCancelled;
      if (handler) {
        auto call = handler;  // the handler may replace itself
        call(touch, &event);
      }
      // Applies even when the listener has no handler for this phase.
      if (listener->swallow_) break;
    }
    if (event.isStopped()) break;
  }

  if (phase == Phase::Ended || phase == Phase::Cancelled) {
    // Every listener lets go of a finished touch, also those not reached because of swallowing.
    for (EventListener* base : listeners_) {
      if (auto* listener = dynamic_cast<EventListenerTouchOneByOne*>(base))
        std::erase(listener->claimedTouches_, touchId);
    }
    // Searched again because a nested dispatch from a handler may already have removed and
    // released the touch.
    auto it = std::find(touches_.begin(), touches_.end(), touch);
    if (it != touches_.end()) {
      touches_.erase(it);
      touch->release();
    }
  }
  for (EventListener* listener : listeners) listener->release();
  touch->release();
}

void EventDispatcher::cancelAllTouches() {
  // Ids and positions are copied because each cancel erases from touches_. An id that a handler
  // finished in the meantime is simply not found any more.
  std::vector<std::pair<int, Vec2>> active;
  for (Touch* touch : touches_) active.emplace_back(touch->getID(), touch->getLocation());
  for (auto& [id, location] : active) dispatchTouch(Phase::Cancelled, id, location);
}

void EventDispatcher::dispatchKeyPressed(int keyCode) { dispatchKey(false, keyCode); }
void EventDispatcher::dispatchKeyReleased(int keyCode) { dispatchKey(true, keyCode); }

// Keys have no claims and no event object, so no listener can hide a key from the next one. While
// disabled, the key is dropped entirely.
void EventDispatcher::dispatchKey(bool released, int keyCode) {
  if (!enabled_) return;
  std::vector<EventListener*> listeners = sortedListeners();
  for (EventListener* listener : listeners) listener->retain();
  for (EventListener* base : listeners) {
    auto* listener = dynamic_cast<EventListenerKeyboard*>(base);
    if (!listener || !isDeliverable(listener)) continue;
    auto call = released ? listener->onKeyReleased : listener->onKeyPressed;  // a handler may replace itself
    if (call) call(keyCode);
  }
  for (EventListener* listener : listeners) listener->release();
}

}  // namespace tl
