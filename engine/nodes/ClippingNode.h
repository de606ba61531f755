#pragma once
// Shows its children only where its stencil covers (or, inverted, only where it does not). The stencil is a node
// drawn in this node's space but never shown; it enters and exits with this node and may be changed at any time.
//
// How: the stencil is drawn into an offscreen alpha mask and the children into an offscreen layer, the layer is
// multiplied by the mask and the result drawn in place. Only the stencil's extent (the union of its nodes'
// content rectangles) is rendered offscreen. With the default alpha threshold of 1 the stencil's alpha is a soft
// mask (anti-aliased edges stay smooth); a threshold below 1 makes every stencil pixel with a larger alpha count
// fully and the rest not at all. An empty stencil shows nothing (inverted: everything). Without render targets
// and custom blending (the software renderer) the children are drawn unclipped.
#include "engine/nodes/Node.h"

namespace tl {

class Texture2D;

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  bool init() override;
  bool init(Node* stencil);

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_; }
  // 0..1; see above.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = clampf(threshold, 0.0f, 1.0f); }
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint8_t parentOpacity,
             const Color3B& parentColor) override;

 protected:
  ClippingNode() = default;

 private:
  bool ensureTargets(int pixelWidth, int pixelHeight);
  void sharpenMask(Renderer& renderer, const Rect& viewport);

  Node* stencil_ = nullptr;
  float alphaThreshold_ = 1.0f;
  bool inverted_ = false;
  Texture2D* mask_ = nullptr;     // offscreen alpha mask
  Texture2D* content_ = nullptr;  // offscreen children
};

}  // namespace tl
