/*
 * Wraps a piece's miniature in a fresh holder node. A null piece or missing picture still gives an
 * empty holder, so callers need no special case for it.
 */
#include "game/scene/PieceImage.h"

#include "engine/nodes/Layer.h"
#include "game/grid/GameTile.h"

namespace {

tl::Node* hold(tl::Node* picture) {
  tl::Node* holder = tl::Node::create();
  if (picture) {
    // The miniature's origin is the middle of the piece.
    picture->setPosition(0.0f, 0.0f);
    holder->addChild(picture);
  }
  return holder;
}

// Recurses through the whole subtree, replacing each node's opacity, so nested parts end at the
// same value as the holder.
void setOpacityDeep(tl::Node* node, std::uint8_t opacity) {
  node->setOpacity(opacity);
  for (tl::Node* child : node->getChildren()) setOpacityDeep(child, opacity);
}

}  // namespace

tl::Node* createPieceMiniature(GameTile* piece) { return hold(piece ? piece->createMiniatureImage(0) : nullptr); }

tl::Node* createPiecePreview(GameTile* piece, std::uint8_t opacity) {
  tl::Node* preview = hold(piece ? piece->createMiniatureImage(1) : nullptr);
  setOpacityDeep(preview, opacity);
  return preview;
}
