#include "game/scene/PieceImage.h"

#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/grid/GameTile.h"
#include "game/scene/DragSlots.h"

namespace {

// The tray's own slot picture of the piece, turned like the slot.
tl::Node* slotPicture(const GameTile* piece) {
  const DragSlot& slot = kDragSlots[static_cast<std::size_t>(dragSlotFor(piece->tileID % 20, piece->dir))];
  const bool on = GameDB::getInstance()->lightsOn;
  tl::Sprite* picture = tl::Sprite::createWithSpriteFrameName(on ? slot.brightImage : slot.darkImage);
  picture->setRotation(slot.rotation);
  const tl::Size& tile = GameTile::getTileSize();
  const tl::Size& own = picture->getContentSize();
  if (own.width > 0 && own.height > 0) picture->setScale(tile.width / own.width, tile.height / own.height);
  return picture;
}

tl::Node* hold(tl::Node* picture) {
  tl::Node* holder = tl::Node::create();
  picture->setPosition(0.0f, 0.0f);
  holder->addChild(picture);
  return holder;
}

void setOpacityDeep(tl::Node* node, std::uint8_t opacity) {
  node->setOpacity(opacity);
  for (tl::Node* child : node->getChildren()) setOpacityDeep(child, opacity);
}

}  // namespace

tl::Node* createPieceMiniature(GameTile* piece) { return piece ? hold(slotPicture(piece)) : tl::Node::create(); }

tl::Node* createPiecePreview(GameTile* piece, std::uint8_t opacity) {
  tl::Node* preview = createPieceMiniature(piece);
  setOpacityDeep(preview, opacity);
  return preview;
}
