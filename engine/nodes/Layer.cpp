/*
 * Sets up screen-sized nodes and draws them plain or as a gradient. Each create passes through an
 * initWithColor overload that ends in Layer::init, which sets the visible size before a colour
 * layer applies its own. LayerColor keeps its fill in the node's colour and opacity, and draw
 * receives the values to use as arguments. LayerGradient keeps its two end colours apart from
 * these and combines both at draw time, so its setters take effect at the next draw without any
 * rebuild.
 */
#include "engine/nodes/Layer.h"

#include "engine/core/Director.h"
#include "engine/platform/sdl/Renderer.h"

namespace tl {

Layer* Layer::create() {
  auto* layer = new Layer();
  return finishCreate(layer, layer->init());
}

bool Layer::init() {
  if (!Node::init()) return false;
  ignoreAnchorPointForPosition_ = true;
  anchorPoint_ = Vec2(0.5f, 0.5f);
  contentSize_ = Director::getInstance().getVisibleSize();
  return true;
}

LayerColor* LayerColor::create() {
  auto* layer = new LayerColor();
  return finishCreate(layer, layer->initWithColor(Color4B::TRANSPARENT_BLACK));
}
LayerColor* LayerColor::create(const Color4B& color) {
  auto* layer = new LayerColor();
  return finishCreate(layer, layer->initWithColor(color));
}
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT_BLACK); }

bool LayerColor::initWithColor(const Color4B& color) {
  const Size visible = Director::getInstance().getVisibleSize();
  return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // The qualified call matters: a virtual init() would land in LayerColor::init, which calls back
  // into this function.
  if (!Layer::init()) return false;
  // The node's colour has no alpha, so the colour is split and its alpha becomes the node's
  // opacity.
  setColor(Color3B(color));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity,
                      const Color3B& color) {
  if (opacity == 0) return;
  renderer.drawSolidRect(transform, Rect(0, 0, contentSize_.width, contentSize_.height), Color4B(color, opacity));
}

LayerGradient* LayerGradient::create() {
  auto* layer = new LayerGradient();
  return finishCreate(layer, layer->initWithColor(Color4B::TRANSPARENT_BLACK, Color4B::TRANSPARENT_BLACK));
}
LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
  auto* layer = new LayerGradient();
  return finishCreate(layer, layer->initWithColor(start, end));
}
LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
  auto* layer = new LayerGradient();
  return finishCreate(layer, layer->initWithColor(start, end, vector));
}

bool LayerGradient::init() { return initWithColor(Color4B::TRANSPARENT_BLACK, Color4B::TRANSPARENT_BLACK); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
  return initWithColor(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
  // White at full opacity is the neutral start for the node's own colour and opacity, which draw
  // applies on top of the gradient's end colours.
  if (!LayerColor::initWithColor(Color4B(255, 255, 255, 255))) return false;
  startColor_ = Color3B(start);
  endColor_ = Color3B(end);
  startOpacity_ = start.a;
  endOpacity_ = end.a;
  vector_ = vector;
  return true;
}

void LayerGradient::draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity,
                         const Color3B& color) {
  if (opacity == 0) return;
  // Each corner's share of the way from start to end: its projection on the unit direction, mapped so that the
  // rectangle's extreme corners get 0 and 1.
  Vec2 u = vector_.getNormalized();
  // A zero vector has no direction, so it falls back to top to bottom.
  if (u == Vec2()) u = Vec2(0.0f, -1.0f);
  const float w = contentSize_.width, h = contentSize_.height;
  const Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};  // bl, br, tl, tr
  // For a 200 x 100 layer and direction (0, -1), the bottom corners project to 0 and the top ones
  // to -100. With lo = -100 and span = 100, the top gets t = 0 (start colour) and the bottom t = 1
  // (end colour).
  float lo = corners[0].dot(u), hi = lo;
  for (const Vec2& c : corners) {
    lo = std::min(lo, c.dot(u));
    hi = std::max(hi, c.dot(u));
  }
  const float span = hi - lo;
  // Adding 0.5 makes the cast round to nearest: halfway from 0 to 255 is 127.5, which becomes 128.
  auto mix = [](std::uint8_t a, std::uint8_t b, float t) { return static_cast<std::uint8_t>(a + (b - a) * t + 0.5f); };
  Color4B cornerColors[4];
  for (int i = 0; i < 4; ++i) {
    // A layer without extent along the direction has span 0; it takes the start colour instead of
    // dividing by zero.
    const float t = span > 0 ? (corners[i].dot(u) - lo) / span : 0.0f;
    const Color4B raw{mix(startColor_.r, endColor_.r, t), mix(startColor_.g, endColor_.g, t),
                      mix(startColor_.b, endColor_.b, t), mix(startOpacity_, endOpacity_, t)};
    cornerColors[i] = Color4B(modulateChannel(raw.r, color.r), modulateChannel(raw.g, color.g),
                              modulateChannel(raw.b, color.b), modulateChannel(raw.a, opacity));
  }
  renderer.drawGradientRect(transform, Rect(0, 0, w, h), cornerColors);
}

}  // namespace tl
