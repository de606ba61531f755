/*
 * Keeps the tree of nodes and runs the walks over it: placement, entering and leaving the running
 * scene, and drawing. A child joins through insertChild, which retains it and lets it enter at
 * once under a running parent; detachChild takes it through exit, optional cleanup and release.
 * Actions and callbacks are handed to the director's managers with this node as target, paused
 * while running_ is false, and enterTree resumes them. Drawing passes transform, opacity and
 * colour down from visit to visit. Walks that call hooks go over copies of the child list, because
 * a hook may change the tree.
 */
#include "engine/nodes/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace tl {

namespace {
// Shared by all nodes and raised on each insertion, so a child removed and added again counts as
// the newest among siblings of equal z.
unsigned long long gNextArrival = 0;
}

Node::Node() = default;

Node* Node::create() {
  auto* node = new Node();
  return finishCreate(node, node->init());
}

// Entries registered under this node go first, so no manager is left with a target that is gone. A
// child that someone else still retains lives on as a root, hence the cleared parent link before
// the release.
Node::~Node() {
  Director& director = Director::getInstance();
  director.getActionManager().removeAllActionsFromTarget(this);
  director.getScheduler().unscheduleAllForTarget(this);
  director.getEventDispatcher().removeEventListenersForTarget(this);
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
}

bool Node::init() { return true; }

// --- Transform -------------------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }

// Needs the parent to be set already. In a parent of 800 by 600, the fraction (0.5, 0.25) gives
// the position (400, 150).
void Node::setNormalizedPosition(const Vec2& fraction) {
  const Size parentSize = parent_ ? parent_->getContentSize() : Size();
  setPosition(Vec2(fraction.x * parentSize.width, fraction.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }
void Node::setScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
}
void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }
void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }

// The rightmost factor acts first: a point moves by minus the pivot, is scaled, then rotated, then
// placed. With size 100 by 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the corner (0,
// 0) becomes (-50, -25), then (-100, -50), and lands at (100, 50). Factors that would change
// nothing are skipped.
AffineTransform Node::getNodeToParentTransform() const {
  const Vec2 pivot = getAnchorPointInPoints();
  Vec2 placed = position_;
  // With the anchor ignored for positioning, the bottom-left corner sits at `position` (before rotation and
  // scale, which still turn around the anchor).
  if (ignoreAnchorPointForPosition_) placed += pivot;
  AffineTransform m = AffineTransform::translation(placed.x, placed.y);
  if (rotation_ != 0.0f) m = m * AffineTransform::rotationClockwise(rotation_);
  if (scaleX_ != 1.0f || scaleY_ != 1.0f) m = m * AffineTransform::scaling(scaleX_, scaleY_);
  if (pivot.x != 0.0f || pivot.y != 0.0f) m = m * AffineTransform::translation(-pivot.x, -pivot.y);
  return m;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform m = getNodeToParentTransform();
  // Each ancestor multiplies from the left, since its transform applies after those of the nodes
  // below it.
  for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
  return m;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }
Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// Transforms the content rectangle only; children that reach beyond it do not count.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Children --------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
  // A null child is passed on, with default values, so that the full overload gives the warning.
  addChild(child, child ? child->localZOrder_ : 0, child ? child->tag_ : INVALID_TAG);
}
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) {
    TL_LOG_WARN("addChild: null child ignored");
    return;
  }
  if (child->parent_ || child == this) {
    TL_LOG_WARN("addChild: the node already has a parent; ignored");
    return;
  }
  // A child with a parent was refused above, so this catches a root being added below itself. Such
  // a loop would make the recursive walks endless.
  for (const Node* p = parent_; p; p = p->parent_) {
    if (p == child) {
      TL_LOG_WARN("addChild: a node cannot become a child of its own descendant; ignored");
      return;
    }
  }
  child->tag_ = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) {
    TL_LOG_WARN("addChild: null child ignored");
    return;
  }
  addChild(child, localZOrder, child->tag_);
  // The call above may have refused the child; one that sits under another parent keeps its old
  // name.
  if (child->parent_ == this) child->name_ = name;
}

// The links are complete before enterTree runs, so the child's onEnter can already use its parent
// and siblings. The reference taken here is given back by detachChild or by the parent's
// destructor.
void Node::insertChild(Node* child, int z) {
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = z;
  child->orderOfArrival_ = gNextArrival++;
  children_.push_back(child);
  drawOrderDirty_ = true;
  if (running_) child->enterTree();
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

// The extra reference keeps the child alive through its hooks and cleanup, even if the parent held
// the last one. Exit and cleanup come before unlinking, so onExit still sees the parent.
void Node::detachChild(Node* child, bool cleanup) {
  child->retain();
  if (child->running_) child->exitTree();
  if (cleanup) child->cleanup();
  // An exit hook may already have moved the child elsewhere.
  if (child->parent_ == this) {
    std::erase(children_, child);
    // drawOrder_ holds plain pointers without references, so the child must leave it as well.
    // Erasing keeps the rest sorted, and no new sort is needed.
    std::erase(drawOrder_, child);
    child->parent_ = nullptr;
    child->release();
  }
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // A copy, because each removal erases from children_.
  const std::vector<Node*> children = children_;
  for (Node* child : children) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  localZOrder_ = z;
  // Only marks the parent's order as stale; the sort waits for the next getChildrenInDrawOrder, so
  // many changes cost one sort.
  if (parent_) parent_->drawOrderDirty_ = true;
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() {
  // Sorts a copy, so children_ keeps its insertion order. Children with z 1, 0, 1 and arrivals 5,
  // 6, 7 come out as arrivals 6, 5, 7.
  if (drawOrderDirty_ || drawOrder_.size() != children_.size()) {
    drawOrder_ = children_;
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
      return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                : a->orderOfArrival_ < b->orderOfArrival_;
    });
    drawOrderDirty_ = false;
  }
  return drawOrder_;
}

// --- Appearance ------------------------------------------------------------------------------------------------

std::uint8_t Node::getDisplayedOpacity() const {
  // The chain ends at the first ancestor that does not cascade: a grandparent counts only if both
  // it and the parent cascade. visit gets the same effect by handing down 255.
  if (parent_ && parent_->cascadeOpacity_) return modulateChannel(opacity_, parent_->getDisplayedOpacity());
  return opacity_;
}

Color3B Node::getDisplayedColor() const {
  if (parent_ && parent_->cascadeColor_) {
    const Color3B p = parent_->getDisplayedColor();
    return {modulateChannel(color_.r, p.r), modulateChannel(color_.g, p.g), modulateChannel(color_.b, p.b)};
  }
  return color_;
}

// --- Lifecycle -------------------------------------------------------------------------------------------------

void Node::enterTree() {
  // Holds the node itself, since a hook may drop the last other reference to it.
  retain();
  // Set before onEnter, so children added in that hook enter through insertChild, and actions
  // started there are not added paused.
  running_ = true;
  resume();
  onEnter();
  // Children that the hook added have entered already; a hook may also remove children, hence the copy.
  std::vector<Node*> children = children_;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    // Checked again for each child, because an earlier hook may have removed it, let it enter
    // already or taken this whole node out.
    if (running_ && child->parent_ == this && !child->running_) child->enterTree();
  }
  for (Node* child : children) child->release();
  release();
}

void Node::exitTree() {
  retain();
  std::vector<Node*> children = children_;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->parent_ == this && child->running_) child->exitTree();
  }
  for (Node* child : children) child->release();
  onExit();
  // Comes after onExit, so actions and callbacks started in that hook, while running_ is still
  // true, are paused too.
  pause();
  running_ = false;
  release();
}

void Node::visibleSizeChanged(const Size& visibleSize) {
  retain();
  onVisibleSizeChanged(visibleSize);
  // Copied after the hook, so children it has just added are told of the new size as well.
  std::vector<Node*> children = children_;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->parent_ == this) child->visibleSizeChanged(visibleSize);
  }
  for (Node* child : children) child->release();
  release();
}

// Works on the whole subtree, whether or not it is running, and leaves the parent links alone.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  const std::vector<Node*> children = children_;
  for (Node* child : children) child->cleanup();
}

// Affects this node alone; a subtree is paused because exitTree visits each running child.
void Node::pause() {
  paused_ = true;
  Director::getInstance().getScheduler().pauseTarget(this);
  Director::getInstance().getActionManager().pauseTarget(this);
}

void Node::resume() {
  paused_ = false;
  Director::getInstance().getScheduler().resumeTarget(this);
  Director::getInstance().getActionManager().resumeTarget(this);
}

// --- Actions ---------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // Outside the running scene the action is added paused, and resume in enterTree sets it going.
  Director::getInstance().getActionManager().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { Director::getInstance().getActionManager().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
  return Director::getInstance().getActionManager().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
  return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Scheduling ------------------------------------------------------------------------------------------------

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
  schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  Director::getInstance().getScheduler().schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
  Director::getInstance().getScheduler().scheduleOnce(callback, this, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const {
  return Director::getInstance().getScheduler().isScheduled(key, this);
}
void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }
void Node::scheduleUpdateWithPriority(int priority) {
  // The lambda holds a bare pointer to this node, so the entry must not outlive it; the destructor
  // unschedules it.
  Director::getInstance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}
void Node::unscheduleUpdate() { Director::getInstance().getScheduler().unscheduleUpdate(this); }

// --- Drawing ---------------------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint8_t parentOpacity,
                 const Color3B& parentColor) {
  // Hides the whole subtree, as the children are visited only from here.
  if (!visible_) return;
  const AffineTransform transform = parentTransform * getNodeToParentTransform();
  const std::uint8_t opacity = modulateChannel(opacity_, parentOpacity);
  const Color3B color{modulateChannel(color_.r, parentColor.r), modulateChannel(color_.g, parentColor.g),
                      modulateChannel(color_.b, parentColor.b)};
  // Without cascading, children get the neutral values 255 and white, which also cuts off what
  // this node received from its own ancestors.
  const std::uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
  const Color3B childColor = cascadeColor_ ? color : Color3B::WHITE;

  // A reference to drawOrder_ itself, not a copy, so drawing code must not remove children of this
  // node: that would shift the list under the index.
  const std::vector<Node*>& children = getChildrenInDrawOrder();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
    children[i]->visit(renderer, transform, childOpacity, childColor);
  // Falls between the two loops: with children at z -1, 0 and 2, the first is drawn behind this
  // node's content and the others over it.
  draw(renderer, transform, opacity, color);
  for (; i < children.size(); ++i) children[i]->visit(renderer, transform, childOpacity, childColor);
}

// Empty, so a plain node only groups and places its children.
void Node::draw(Renderer&, const AffineTransform&, std::uint8_t, const Color3B&) {}

}  // namespace tl
