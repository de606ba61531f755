#pragma once
// The root of what the director shows. Content size = the visible size; anchor (0.5, 0.5), ignored for position.
#include "engine/nodes/Node.h"

namespace tl {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene() = default;
};

}  // namespace tl
