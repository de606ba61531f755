/*
 * Sizes a new scene to the director's visible area and takes over the new size each time a change
 * of that area is passed in.
 */
#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"

namespace tl {

Scene* Scene::create() {
  auto* scene = new Scene();
  return finishCreate(scene, scene->init());
}

bool Scene::init() {
  if (!Node::init()) return false;
  ignoreAnchorPointForPosition_ = true;
  anchorPoint_ = Vec2(0.5f, 0.5f);
  contentSize_ = Director::getInstance().getVisibleSize();
  return true;
}

void Scene::onVisibleSizeChanged(const Size& visibleSize) { contentSize_ = visibleSize; }

}  // namespace tl
