#pragma once
// Replaces the running scene through a fade: the old scene fades to `color` in the first half of `duration`,
// the new one fades in from it in the second half. Input is held back while it runs.
//   Director::getInstance().replaceScene(TransitionFade::create(1.0f, next));
#include "engine/nodes/Scene.h"

namespace tl {

class TransitionFade : public Scene {
 public:
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
  ~TransitionFade() override;

  Scene* getInScene() const { return inScene_; }
  Scene* getOutScene() const { return outScene_; }
  float getDuration() const { return duration_; }

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint8_t parentOpacity,
             const Color3B& parentColor) override;
  void update(float dt) override;
  // The two scenes are not children: they are told here.
  void onVisibleSizeChanged(const Size& visibleSize) override;

 protected:
  TransitionFade() = default;

 private:
  friend class Director;
  // The director hands over the scene that was running when the transition started.
  void setOutScene(Scene* scene);
  void finish();

  Scene* inScene_ = nullptr;
  Scene* outScene_ = nullptr;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  Color3B color_;
  bool finished_ = false;
  bool inSceneEntered_ = false;
};

}  // namespace tl
