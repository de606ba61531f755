#pragma once
// The scene-graph node: transform, children in z-order, tags, visibility, opacity and colour (optionally
// cascading to children), enter/exit hooks, actions and scheduled callbacks.
//
// Transform: a node sits at `position` in its parent's space; its anchor point (fraction of its content size) is
// the pivot of rotation (degrees, clockwise) and scale, and also the point placed at `position` unless
// `ignoreAnchorPointForPosition` is set (then the node's bottom-left corner is placed there).
//
// Draw order: children in ascending z-order, ties in the order they were added; children with a negative z draw
// before the node's own content.
//
// Lifecycle: a node is *running* while it is part of the running scene. Entering runs the parent's onEnter before
// its children's; exiting runs the children's onExit first. A node's actions and scheduled callbacks only advance
// while it is running. Subclasses overriding onEnter/onExit should call the base version.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Create.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tl {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // A plain node: anchor (0, 0), no content size (autoreleased).
  static Node* create();
  ~Node() override;

  // Two-phase construction: subclasses override init and call the base. Answer false on failure.
  virtual bool init();

  // --- Transform -------------------------------------------------------------------------------------------
  void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  // Position as a fraction of the parent's content size (applied now; not kept in step with later resizes).
  void setNormalizedPosition(const Vec2& fraction);

  // Anchor as a fraction of the content size: (0, 0) bottom-left, (0.5, 0.5) centre.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
  }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  // Uniform scale sets both axes; getScale answers the x scale.
  void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX);
  void setScaleY(float scaleY);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // When true the node's bottom-left corner goes to `position` (layers and scenes start this way).
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

  // Parent space ← node space.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  // World (design points of the screen) ← node space, through every ancestor.
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, measured from the anchor point instead of the bottom-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

  // The content rectangle in the parent's space (axis-aligned bounds after rotation and scale).
  virtual Rect getBoundingBox() const;

  // --- Children --------------------------------------------------------------------------------------------
  // Adds and retains `child`; it enters at once when this node is running. A child that already has a parent is
  // refused with a warning.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // The first child with `tag` (direct children only), or null.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Children in the order they were added (drawing sorts them by z-order).
  const std::vector<Node*>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }

  // With cleanup, the removed node's actions and callbacks (and its children's) are stopped too.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  // Children sorted for drawing: ascending z-order, ties in order of arrival.
  const std::vector<Node*>& getChildrenInDrawOrder();
  void sortAllChildren() { getChildrenInDrawOrder(); }

  // --- Identity --------------------------------------------------------------------------------------------
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // --- Appearance ------------------------------------------------------------------------------------------
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
  std::uint8_t getOpacity() const { return opacity_; }
  // Own opacity times the parent's displayed opacity when the parent cascades.
  std::uint8_t getDisplayedOpacity() const;
  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }
  Color3B getDisplayedColor() const;
  // When enabled, this node's displayed opacity/colour multiplies its children's.
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // --- Lifecycle -------------------------------------------------------------------------------------------
  // Hooks: the node joined / left the running scene.
  virtual void onEnter() {}
  virtual void onExit() {}
  bool isRunning() const { return running_; }
  // Hook: the visible size changed (the window was resized). Screens lay themselves out again for `visibleSize`
  // here, keeping their state. The director calls it on every node of the running scene, parents first, before
  // the frame's actions and callbacks run.
  virtual void onVisibleSizeChanged(const Size& /*visibleSize*/) {}
  // Runs onVisibleSizeChanged on this node, then on its children (a hook may add or remove children).
  void visibleSizeChanged(const Size& visibleSize);
  // Stops every action and scheduled callback of this node and its children.
  virtual void cleanup();

  // --- Actions ---------------------------------------------------------------------------------------------
  // Starts `action` on this node and answers it; the first step happens on the next frame.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // --- Scheduling ------------------------------------------------------------------------------------------
  // Every `interval` seconds (0: every frame) under `key`; scheduling the same key again updates it.
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, const std::string& key) { schedule(callback, 0.0f, key); }
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  // Once, after `delay` seconds.
  void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Calls the virtual `update(dt)` every frame.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float) {}

  // Pauses / resumes this node's actions, callbacks and touch listeners (entering and exiting do this).
  void pause();
  void resume();
  // True between pause() and resume() (and whenever the node is outside the running scene).
  bool isPaused() const { return paused_; }

  // --- Drawing ---------------------------------------------------------------------------------------------
  // Draws this node and its children under `parentTransform` (world ← parent).
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint8_t parentOpacity,
                     const Color3B& parentColor);
  // Draws the node's own content; `transform` is world ← node. Opacity and colour are the displayed ones.
  virtual void draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color);

  // Generic user data slot (not owned).
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

 protected:
  Node();

  // Engine-internal tree walks; they call the hooks.
  friend class Director;
  friend class Scene;
  friend class TransitionFade;
  friend class ClippingNode;  // its stencil enters and exits with it without being a child
  void enterTree();
  void exitTree();
  void insertChild(Node* child, int z);
  void detachChild(Node* child, bool cleanup);

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  bool ignoreAnchorPointForPosition_ = false;

 private:
  std::vector<Node*> children_;
  std::vector<Node*> drawOrder_;
  bool drawOrderDirty_ = false;
  Node* parent_ = nullptr;
  int localZOrder_ = 0;
  unsigned long long orderOfArrival_ = 0;
  int tag_ = INVALID_TAG;
  std::string name_;
  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  Color3B color_ = Color3B::WHITE;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  bool running_ = false;
  bool paused_ = true;
  void* userData_ = nullptr;
};

// Two-phase construction helper for classes with a public constructor: `return createNode<T>();`.
template <typename T, typename... Args>
T* createNode(Args&&... args) {
  T* node = new T();
  if (node->init(std::forward<Args>(args)...)) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

}  // namespace tl
