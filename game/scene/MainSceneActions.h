#pragma once
// Work the scene defers to the next action step, so that it runs after the touch or callback that asked for it
// has finished.
#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/nodes/Node.h"

// Action tag of the level end that a solving move schedules; a new board cancels it.
constexpr int kDeferredLevelEndTag = 7383;

inline void runOnNextStep(tl::Node* node, std::function<void()> work, int tag = tl::Node::INVALID_TAG) {
  tl::Action* action = tl::CallFunc::create(std::move(work));
  if (tag != tl::Node::INVALID_TAG) action->setTag(tag);
  node->runAction(action);
}
