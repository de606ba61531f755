#pragma once
// Layers: full-screen containers (content size = visible size, anchor (0.5, 0.5) ignored for position), with a
// solid colour or a vertical/angled gradient.
#include "engine/nodes/Node.h"

namespace tl {

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 protected:
  Layer() = default;
};

// A layer filled with one colour (its node colour and opacity).
class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  bool init() override;
  virtual bool initWithColor(const Color4B& color);
  virtual bool initWithColor(const Color4B& color, float width, float height);

  void changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
  void changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
  void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

  void draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color) override;

 protected:
  LayerColor() = default;
};

// A layer with a linear gradient from `start` to `end` along `vector` (default (0, -1): top to bottom).
class LayerGradient : public LayerColor {
 public:
  static LayerGradient* create();
  static LayerGradient* create(const Color4B& start, const Color4B& end);
  static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

  bool init() override;
  bool initWithColor(const Color4B& start, const Color4B& end);
  bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);

  void setStartColor(const Color3B& color) { startColor_ = color; }
  const Color3B& getStartColor() const { return startColor_; }
  void setEndColor(const Color3B& color) { endColor_ = color; }
  const Color3B& getEndColor() const { return endColor_; }
  void setStartOpacity(std::uint8_t opacity) { startOpacity_ = opacity; }
  std::uint8_t getStartOpacity() const { return startOpacity_; }
  void setEndOpacity(std::uint8_t opacity) { endOpacity_ = opacity; }
  std::uint8_t getEndOpacity() const { return endOpacity_; }
  // Direction of the gradient, from the start colour towards the end colour.
  void setVector(const Vec2& vector) { vector_ = vector; }
  const Vec2& getVector() const { return vector_; }

  void draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color) override;

 protected:
  LayerGradient() = default;

 private:
  using LayerColor::initWithColor;
  Color3B startColor_ = Color3B::BLACK;
  Color3B endColor_ = Color3B::BLACK;
  std::uint8_t startOpacity_ = 255;
  std::uint8_t endOpacity_ = 255;
  Vec2 vector_{0.0f, -1.0f};
};

}  // namespace tl
