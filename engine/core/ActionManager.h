#pragma once
// Steps running actions once per frame. Targets are not retained between frames (a node removes its own
// actions when it is destroyed); the action and its target are kept alive while the action steps, so a callback
// that removes its node never leaves a dangling pointer behind.
#include <unordered_map>
#include <vector>

namespace tl {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Retains `action` and starts it on `target` at once (start values are read now); it first steps on the next
  // update. A paused target's actions wait until it is resumed.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActions();
  // The first running action with `tag`, or null.
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);

 private:
  struct Entry {
    std::vector<Action*> actions;
    bool paused = false;
  };
  std::unordered_map<const Node*, Entry> entries_;
  std::vector<const Node*> order_;  // targets in the order they first got an action, for a stable step order
};

}  // namespace tl
