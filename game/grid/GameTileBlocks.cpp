// Pictures of a tile made for other boards: the cell outlines of the blocks board and its pieces, and the small
// copy of a piece the drag tray shows.
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridLook.h"
#include "game/grid/TileSkins.h"
#include "game/grid/TileSpriteTag.h"
#include "game/grid/TileTables.h"

namespace {

constexpr int kDotTag = 1;
constexpr float kLineLength = 0.75f;

// The neutral block group: cells that belong to no piece show a stone.
bool isNeutralBlock(int tileID) { return tileID >= 860 && tileID <= 879; }

tl::Node* tileSizedNode() {
  tl::Node* node = tl::Node::create();
  if (!node) return nullptr;
  node->setContentSize(GameTile::getTileSize());
  node->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  return node;
}

}  // namespace

tl::Node* GameTile::getShadowTileContent(int rows, bool slot) {
  const GridLook& look = GridLook::current();
  if (isNeutralBlock(tileID)) {
    tl::Sprite* stone =
        tl::Sprite::createWithSpriteFrameName(look.lightsOn() ? "onelineStoneBright.png" : "onelineStoneDark.png");
    if (!stone) return nullptr;
    stone->setPosition(cellCentre(col, row, rows));
    stone->setTag(TileSpriteTag::Stone);
    return stone;
  }
  tl::Node* node = tileSizedNode();
  if (!node) return nullptr;
  // A piece's own picture is drawn from the cell's solved mask; the board's outline from the cell as it lies.
  const TileTables::MaskPose pose = slot ? TileTables::poseForMask(solutionDir) : TileTables::MaskPose{shape(), dir};
  node->setRotation(static_cast<float>(pose.dir * 90));
  node->setPosition(cellCentre(col, row, rows));
  addTheSprites(node, pose.shape, 0, kDotTag);
  const tl::Color3B dotColor = look.blocksColor(slot ? 6 : 0);
  const tl::Color3B lineColor = look.blocksColor(slot ? 5 : 1);
  for (tl::Node* child : node->getChildren()) {
    const bool isDot = child->getTag() == kDotTag;
    if (!isDot) child->setScaleX(kLineLength);
    child->setColor(isDot ? dotColor : lineColor);
  }
  node->setTag(TileSpriteTag::Overlay);
  return node;
}

tl::Node* GameTile::blocksPicture(int tag, float dotScale, float lineScaleX, float lineScaleY) {
  tl::Node* node = tileSizedNode();
  if (!node) return nullptr;
  const TileTables::MaskPose pose = TileTables::poseForMask(solutionDir);
  node->setRotation(static_cast<float>(pose.dir * 90));
  addTheSprites(node, pose.shape, 0, tag);
  for (tl::Node* child : node->getChildren()) {
    if (child->getTag() == tag) {
      child->setScale(dotScale);
    } else {
      child->setScale(lineScaleX, lineScaleY);
    }
  }
  return node;
}

tl::Node* GameTile::getBlocksTileContent() { return blocksPicture(kDotTag, 0.5f, kLineLength, 0.5f); }

tl::Node* GameTile::getBlocksPreviewTileContent() {
  return blocksPicture(TileSpriteTag::BlocksPreview, 0.75f, 0.75f, 0.75f);
}

tl::Layer* GameTile::createMiniatureImage(int rows) {
  tl::Layer* layer = tl::Layer::create();
  if (!layer) return nullptr;
  const tl::Size& size = getTileSize();
  layer->setContentSize(size);
  layer->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  layer->setIgnoreAnchorPointForPosition(false);
  // Both segments in the one neutral colour: the miniature shows the piece, not its joins.
  addLinePieces(layer, shape(), 0, 0, 0);
  layer->setPosition(size.width * static_cast<float>(col), size.height * static_cast<float>(rows - row - 1));
  layer->setRotation(static_cast<float>(loadDir * 90));
  return layer;
}
