#pragma once
// Touch and keyboard listeners.
//
// Touch order: fixed-priority listeners with a negative priority (lowest first), then scene-graph listeners
// front-most first (the reverse of draw order), then fixed priorities of zero and above. A listener that answers
// true from onTouchBegan takes the touch and gets its moved/ended/cancelled; a swallowing listener that takes a
// touch hides it from every listener after it. Listeners of nodes outside the running scene get nothing.
// Keyboard listeners all hear every key, in the same order.
// Adding or removing listeners from inside a callback is safe; it takes effect for the next event.
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"

namespace tl {

class Node;
class EventListener;

// What a callback gets besides the touch or key: the node the listener belongs to.
class Event {
 public:
  // The listener's node (scene-graph priority), or null for fixed-priority listeners.
  Node* getCurrentTarget() const { return currentTarget_; }
  // Stops delivery of this event to the listeners after the current one.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  friend class EventDispatcher;
  Node* currentTarget_ = nullptr;
  bool stopped_ = false;
};

class EventListener : public Ref {
 public:
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // The node of a scene-graph listener (null for fixed priority).
  Node* getAssociatedNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }
  bool isRegistered() const { return registered_; }

 protected:
  EventListener() = default;

 private:
  friend class EventDispatcher;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  unsigned long long order_ = 0;  // registration order, for ties
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();

  // Answer true to take the touch (then moved/ended/cancelled follow for it).
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  // When true, a touch this listener takes is not offered to the listeners after it.
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() = default;
  bool swallow_ = false;
  std::vector<int> claimedTouches_;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();

  std::function<void(int keyCode)> onKeyPressed;
  // The back key arrives as KEY_BACK (6).
  std::function<void(int keyCode)> onKeyReleased;

 private:
  EventListenerKeyboard() = default;
};

class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Orders the listener with its node: front-most nodes first. The listener is retained; a listener can be
  // registered once.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Fixed order: negative priorities before all scene-graph listeners, zero and positive after them.
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  // Removes every scene-graph listener of `node` (and of its descendants when `recursive`).
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeAllEventListeners();
  // Turns all delivery off or on (scene transitions turn it off).
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Input entry points (the platform layer and tests call these). Locations in design points.
  void dispatchTouchBegan(int touchId, const Vec2& location);
  void dispatchTouchMoved(int touchId, const Vec2& location);
  void dispatchTouchEnded(int touchId, const Vec2& location);
  void dispatchTouchCancelled(int touchId, const Vec2& location);
  void dispatchKeyPressed(int keyCode);
  void dispatchKeyReleased(int keyCode);
  // Cancels every touch in progress (the app went to the background, or the scene changed).
  void cancelAllTouches();

  std::size_t getListenerCount() const { return listeners_.size(); }

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  void dispatchTouch(Phase phase, int touchId, const Vec2& location);
  void dispatchKey(bool released, int keyCode);
  std::vector<EventListener*> sortedListeners() const;
  bool isDeliverable(const EventListener* listener) const;

  std::vector<EventListener*> listeners_;
  std::vector<Touch*> touches_;  // touches in progress
  unsigned long long nextOrder_ = 0;
  bool enabled_ = true;
};

}  // namespace tl
