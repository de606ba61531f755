#pragma once
// The root of what the director shows. Content size = the visible size; anchor (0.5, 0.5), ignored for position.
#include "engine/nodes/Node.h"

namespace tl {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  // Keeps the content size equal to the visible size.
  void onVisibleSizeChanged(const Size& visibleSize) override;

 protected:
  Scene() = default;
};

}  // namespace tl
