#pragma once
// Shows part of a sprite as progress. Radial: the sector swept clockwise from 12 o'clock around the midpoint
// (counter-clockwise when reversed), `percentage` of the full turn. Bar: a rectangle growing from the midpoint
// along the axes of the change rate. Draws the sprite's frame with its colour and opacity (times this node's);
// the sprite is held, not a child. Anchor (0.5, 0.5), content size = the sprite's.
#include <vector>

#include "engine/nodes/Node.h"

namespace tl {

class Sprite;

class ProgressTimer : public Node {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;
  bool initWithSprite(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_; }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }

  // 0..100 (values outside are clamped).
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }

  // Centre of the sweep (radial) or the point the bar grows from, as a fraction of the content size.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  // Bar only: (1, 0) grows horizontally, (0, 1) vertically, (1, 1) both ways.
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return barChangeRate_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  // The outline of the radial sector in content space: the midpoint first, then the rim from 12 o'clock in the
  // sweep's direction (empty at 0 percent). For tests and custom drawing.
  std::vector<Vec2> radialOutline() const;

  void draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color) override;

 protected:
  ProgressTimer() = default;

 private:
  void drawRadial(Renderer& renderer, const AffineTransform& transform, const Color4B& tint);
  void drawBar(Renderer& renderer, const AffineTransform& transform, const Color4B& tint);
  Vec2 texCoordFor(const Vec2& point) const;

  Sprite* sprite_ = nullptr;
  Type type_ = Type::RADIAL;
  float percentage_ = 0.0f;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1.0f, 1.0f};
  bool reverse_ = false;
};

}  // namespace tl
