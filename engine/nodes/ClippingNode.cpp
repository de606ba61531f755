/*
 * Shows its children only where a stencil node has coverage, or only where it has none when
 * inverted. Each visit draws the stencil into a mask texture and the children into a content
 * texture, multiplies the content by the mask and draws the result into the current target. The
 * stencil is kept apart from the children, so entering, leaving and cleanup are forwarded to it by
 * hand. Both textures are kept between frames and replaced when their size no longer suits.
 */
#include "engine/nodes/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/Texture2D.h"

namespace tl {

namespace {
// Offscreen targets grow in steps so that a stencil that changes size every frame (a band being drawn) does not
// make new textures every frame.
constexpr int kTargetStep = 128;
// Each pass doubles the mask; eight of them turn any alpha left above the threshold into full coverage.
constexpr int kSharpenPasses = 8;

// 1 and 128 give 128, 129 gives 256; the result is never below one step.
int roundUpToStep(int pixels) { return std::max(kTargetStep, (pixels + kTargetStep - 1) / kTargetStep * kTargetStep); }

// The union of the content rectangles of `node` and its visible descendants in world space; false if none.
bool treeBounds(Node* node, const AffineTransform& parentTransform, Rect& bounds, bool& any) {
  // Hiding a node hides its whole subtree, so the children are not looked at either.
  if (!node->isVisible()) return any;
  const AffineTransform transform = parentTransform * node->getNodeToParentTransform();
  const Size size = node->getContentSize();
  // A node without a size adds no rectangle of its own, but its children still count.
  if (size.width > 0.0f && size.height > 0.0f) {
    const Rect box = transform.apply(Rect(0, 0, size.width, size.height));
    bounds = any ? bounds.unionWithRect(box) : box;
    any = true;
  }
  for (Node* child : node->getChildren()) treeBounds(child, transform, bounds, any);
  return any;
}

// Rectangles that merely touch count as not overlapping; `out` is then left unchanged.
bool intersect(const Rect& a, const Rect& b, Rect& out) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  if (x1 <= x0 || y1 <= y0) return false;
  out = Rect(x0, y0, x1 - x0, y1 - y0);
  return true;
}
}  // namespace

ClippingNode* ClippingNode::create() {
  auto* node = new ClippingNode();
  return finishCreate(node, node->init());
}

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = new ClippingNode();
  return finishCreate(node, node->init(stencil));
}

// A running stencil has to leave the tree before its reference is dropped, since nothing else
// tells it to.
ClippingNode::~ClippingNode() {
  if (stencil_ && stencil_->isRunning()) stencil_->exitTree();
  safeRelease(stencil_);
  safeRelease(mask_);
  safeRelease(content_);
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
  if (!Node::init()) return false;
  setStencil(stencil);
  return true;
}

// The old stencil exits before retainAssign lets go of it, as that may be its last reference. The
// new one enters right away only if this node is running; otherwise onEnter does it.
void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  if (stencil_ && stencil_->isRunning()) stencil_->exitTree();
  retainAssign(stencil_, stencil);
  if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->enterTree();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->isRunning()) stencil_->enterTree();
}

void ClippingNode::onExit() {
  // Mirrors onEnter: the stencil enters after the node and leaves before it.
  if (stencil_ && stencil_->isRunning()) stencil_->exitTree();
  Node::onExit();
}

void ClippingNode::cleanup() {
  Node::cleanup();
  if (stencil_) stencil_->cleanup();
}

bool ClippingNode::ensureTargets(int pixelWidth, int pixelHeight) {
  const int w = roundUpToStep(pixelWidth), h = roundUpToStep(pixelHeight);
  // Textures are reused while they are between one and two times the rounded size. A need of 300
  // pixels rounds to 384, so widths from 384 to 768 are kept and others are replaced. The upper
  // limit keeps one large frame from holding its memory for good.
  const bool fits = mask_ && content_ && mask_->getPixelsWide() >= w && mask_->getPixelsHigh() >= h &&
                    mask_->getPixelsWide() <= 2 * w && mask_->getPixelsHigh() <= 2 * h;
  if (fits) return true;
  safeRelease(mask_);
  safeRelease(content_);
  Texture2D* mask = Texture2D::createRenderTarget(w, h);
  Texture2D* content = Texture2D::createRenderTarget(w, h);
  if (!mask || !content) return false;
  retainAssign(mask_, mask);
  retainAssign(content_, content);
  return true;
}

// Turns soft stencil alpha into a hard edge. With a threshold of 0.5 the subtracted value is 128:
// alpha 128 drops to 0 and stays there, while 129 leaves 1, which eight doublings push to the 255
// limit.
void ClippingNode::sharpenMask(Renderer& renderer, const Rect& viewport) {
  const auto threshold = static_cast<std::uint8_t>(std::lround(alphaThreshold_ * 255.0f));
  renderer.drawSolidRect(AffineTransform::IDENTITY, viewport, Color4B(threshold, threshold, threshold, threshold),
                         BlendFunc::SUBTRACT);
  for (int i = 0; i < kSharpenPasses; ++i)
    renderer.drawSolidRect(AffineTransform::IDENTITY, viewport, Color4B::WHITE, BlendFunc::DOUBLE_DESTINATION);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint8_t parentOpacity,
                         const Color3B& parentColor) {
  if (!isVisible()) return;
  // An inverted clip without a stencil cuts nothing away, so plain drawing gives the same picture.
  // Without custom blending the mask cannot be applied, and the children are drawn unclipped.
  if (!renderer.supportsCustomBlending() || (!stencil_ && inverted_)) {
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
    return;
  }
  if (!stencil_) return;  // nothing covered, nothing shown
  const AffineTransform transform = parentTransform * getNodeToParentTransform();

  // The part of the target worth rendering offscreen, snapped to whole target pixels.
  const Rect viewport = renderer.getTargetViewport();
  const int targetW = renderer.getTargetPixelWidth(), targetH = renderer.getTargetPixelHeight();
  // Also guards the divisions by the viewport size and by sx and sy below.
  if (viewport.size.width <= 0.0f || viewport.size.height <= 0.0f || targetW <= 0 || targetH <= 0) return;
  Rect region = viewport;
  // Inverted content can appear anywhere outside the stencil, so it needs the whole viewport.
  if (!inverted_) {
    Rect bounds;
    bool any = false;
    if (!treeBounds(stencil_, transform, bounds, any) || !intersect(bounds, viewport, region)) return;
  }
  // Pixels per design point. Floor and ceil widen the region outwards so partly covered edge
  // pixels are kept: at 0.5 pixels per point, x from 101 to 203 becomes pixels 50 to 102, a width
  // of 52.
  const float sx = targetW / viewport.size.width, sy = targetH / viewport.size.height;
  const int px0 = static_cast<int>(std::floor((region.getMinX() - viewport.getMinX()) * sx));
  const int py0 = static_cast<int>(std::floor((region.getMinY() - viewport.getMinY()) * sy));
  const int px1 = static_cast<int>(std::ceil((region.getMaxX() - viewport.getMinX()) * sx));
  const int py1 = static_cast<int>(std::ceil((region.getMaxY() - viewport.getMinY()) * sy));
  const int pw = std::min(px1, targetW) - std::max(px0, 0), ph = std::min(py1, targetH) - std::max(py0, 0);
  if (pw <= 0 || ph <= 0 || !ensureTargets(pw, ph)) return;
  // Goes back from the snapped pixel to points, pixel 50 becoming 100 in that example, so
  // offscreen pixels line up with those of the target.
  const float originX = viewport.getMinX() + std::max(px0, 0) / sx;
  const float originY = viewport.getMinY() + std::max(py0, 0) / sy;
  const int texW = mask_->getPixelsWide(), texH = mask_->getPixelsHigh();
  // The offscreen viewport starts at the region's lower-left corner at the target's density; the region fills
  // the texture's lower-left part.
  const Rect offscreen(originX, originY, texW / sx, texH / sy);
  const Rect whole(0, 0, static_cast<float>(texW), static_cast<float>(texH));

  renderer.pushRenderTarget(mask_, offscreen);
  renderer.clear(Color4F(0, 0, 0, 0));
  // Takes the transform with this node's own part included, as the stencil is not reached through
  // Node::visit. Full opacity and white keep the node's fading and tint out of the mask.
  stencil_->visit(renderer, transform, 255, Color3B::WHITE);
  // A threshold of 1 skips the hardening, so the stencil's soft alpha fades the content gradually.
  if (alphaThreshold_ < 1.0f) sharpenMask(renderer, offscreen);
  renderer.popRenderTarget();

  renderer.pushRenderTarget(content_, offscreen);
  renderer.clear(Color4F(0, 0, 0, 0));
  // Drawn over transparent black, the layer ends up with premultiplied colour.
  Node::visit(renderer, parentTransform, parentOpacity, parentColor);
  // Drawn while the content texture is still the target, so it scales the finished layer as a
  // whole and not each child separately.
  renderer.drawTexturedQuad(mask_, AffineTransform::IDENTITY, offscreen, whole, Color4B::WHITE,
                            inverted_ ? BlendFunc::MASK_MULTIPLY_ALL_INVERSE : BlendFunc::MASK_MULTIPLY_ALL);
  renderer.popRenderTarget();

  const Rect shown(originX, originY, pw / sx, ph / sy);
  // Only the used part of the texture is copied. Source rows count from the top while the region
  // sits at the bottom, hence the offset: a height of 50 in a texture of 128 starts at row 78.
  renderer.drawTexturedQuad(content_, AffineTransform::IDENTITY, shown,
                            Rect(0, static_cast<float>(texH - ph), static_cast<float>(pw), static_cast<float>(ph)),
                            Color4B::WHITE, BlendFunc::ALPHA_PREMULTIPLIED);
}

}  // namespace tl
