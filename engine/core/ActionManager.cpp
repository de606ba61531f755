/*
 * Keeps a list of actions per target node and steps them in the order the targets were first
 * registered. The map holds the entries, and a separate vector holds the order, so both must
 * change together. Each listed action carries one reference, given back after stop. Action
 * callbacks may add or remove actions during a step, so update works on copies and looks the live
 * state up again.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace tl {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  // An action has a single target, so one that still has a target is refused before anything is
  // changed.
  if (action->getTarget()) {
    TL_LOG_WARN("an action already running on a node was run again; clone it to run it twice");
    return;
  }
  auto [it, inserted] = entries_.try_emplace(target);
  // The paused argument counts just for a target without an entry; an existing entry keeps its own
  // state.
  if (inserted) {
    it->second.paused = paused;
    order_.push_back(target);
  }
  action->retain();
  // Listed before it starts, so lookups made during startWithTarget already find it.
  it->second.actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto& [target, entry] : entries_) {
    auto it = std::find(entry.actions.begin(), entry.actions.end(), action);
    if (it == entry.actions.end()) continue;
    // Taken off the list before stop, so code run by stop no longer finds it. The release comes
    // last because it may delete the action.
    entry.actions.erase(it);
    action->stop();
    action->release();
    return;
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto it = entries_.find(target);
  if (it == entries_.end()) return;
  // The entry is gone before the first stop runs, so callbacks see a target without actions and
  // can add new ones without disturbing this loop.
  std::vector<Action*> actions;
  actions.swap(it->second.actions);
  entries_.erase(it);
  std::erase(order_, target);
  for (Action* action : actions) {
    action->stop();
    action->release();
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  while (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActions() {
  while (!order_.empty()) removeAllActionsFromTarget(const_cast<Node*>(order_.back()));
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  auto it = entries_.find(target);
  if (it == entries_.end()) return nullptr;
  for (Action* action : it->second.actions) {
    if (action->getTag() == tag) return action;
  }
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  auto it = entries_.find(target);
  return it == entries_.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
  auto it = entries_.find(target);
  if (it != entries_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  auto it = entries_.find(target);
  if (it != entries_.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
  // Callbacks may change the order while this runs. The copied pointers serve as lookup keys until
  // the map confirms that the target is still registered.
  const std::vector<const Node*> targets = order_;
  for (const Node* key : targets) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.paused) continue;
    // While it is in the map the node is alive (a node removes its entry when destroyed); keep it so until its
    // actions have stepped, whatever their callbacks do.
    Node* target = const_cast<Node*>(key);
    target->retain();
    // Actions that callbacks add to this target are not in the copy and wait for the next update.
    const std::vector<Action*> actions = it->second.actions;
    for (Action* action : actions) {
      // The previous step may have removed the entry, paused the target or rehashed the map, so
      // nothing found earlier is reused.
      auto current = entries_.find(key);
      if (current == entries_.end() || current->second.paused) break;
      auto& list = current->second.actions;
      if (std::find(list.begin(), list.end(), action) == list.end()) continue;
      // Removing the action from within its own step would drop the manager's reference; this one
      // keeps it valid for isDone.
      action->retain();
      action->step(dt);
      if (action->isDone()) removeAction(action);
      action->release();
    }
    auto after = entries_.find(key);
    // Empty entries are dropped here rather than in removeAction, which leaves the entry in place
    // while this loop may be using it.
    if (after != entries_.end() && after->second.actions.empty()) {
      entries_.erase(after);
      std::erase(order_, key);
    }
    target->release();
  }
}

}  // namespace tl
