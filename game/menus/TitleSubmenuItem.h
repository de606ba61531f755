#pragma once
// One level button of the level grid: the "buttonLevelSelect.png" face with its shadow (tag 998) drawn 6 points
// lower. Pressed, the face drops onto the shadow's place and the shadow hides.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

class TitleSubmenuItem : public tl::Sprite {
 public:
  static constexpr int kShadowTag = 998;
  static constexpr float kPressDrop = 6.0f;

  // The face tinted with the colour's RGB at its alpha as opacity, scaled to width x height (auto-released).
  static TitleSubmenuItem* createItem(const tl::Color4B& color, int width, int height);

  // Adds the shadow: the same frame in `color`, drawn kPressDrop points below the face at `size` points.
  void addShadow(const tl::Color3B& color, float size);

  void pressOn();
  void pressOff();
  bool isPressed() const { return pressed_; }

  // The centre where the button belongs when idle.
  tl::Vec2 restPosition;

 protected:
  TitleSubmenuItem() = default;

 private:
  bool pressed_ = false;
};
