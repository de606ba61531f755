// Where a tile and its shadows stand on its board, and the look of a hinted tile.
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/TileColors.h"
#include "game/grid/TileSpriteTag.h"

namespace {

constexpr int kHintFrameOverlay = 31;

}  // namespace

tl::Vec2 GameTile::cellCentre(int col, int row, int rows) {
  const tl::Size& size = getTileSize();
  // Rows count from the top while y grows upward, so the row is flipped first; truncation then
  // keeps whole units. With 75-unit cells and 5 rows, col 1, row 0 gives (112, 337) from (112.5,
  // 337.5).
  return {std::trunc((static_cast<float>(col) + 0.5f) * size.width),
          std::trunc((static_cast<float>(rows - row - 1) + 0.5f) * size.height)};
}

tl::Vec2 GameTile::shadowOffset(int tag, int dir) {
  // Offsets are in the tile's own turned space, so each one cancels the turn: at dir 1, a quarter
  // turn clockwise, local (8, 0) lands at (0, -8) on screen, straight down as at dir 0.
  static const tl::Vec2 kDrop[4] = {{0, -8}, {8, 0}, {0, 8}, {-8, 0}};
  // Adding 4 before the second modulo keeps the index valid for a negative dir: -1 becomes 3.
  const int d = ((dir % 4) + 4) % 4;
  const float scale = TileSpriteTag::isWallShadow(tag) ? 2.0f : 1.0f;
  return {kDrop[d].x * scale, kDrop[d].y * scale};
}

void GameTile::updateShadowPosition() {
  if (getChildrenCount() == 0 || !GridContext::current().tilesHaveShadows()) return;
  for (tl::Node* child : getChildren()) {
    const int tag = child->getTag();
    if (TileSpriteTag::isDropShadow(tag) || TileSpriteTag::isWallShadow(tag))
      child->setPosition(shadowOffset(tag, dir));
  }
}

void GameTile::setGotHint(bool on) {
  if (gotHint == on) return;
  // Must be set before addHintLook, whose final updateHintColors call returns early unless gotHint
  // is true.
  gotHint = on;
  if (!on) return;
  if (!GridWorlds::isBoardModeWorld(GridContext::current().activeWorldID())) {
    overlayColor = kHintFrameOverlay;
    addHintLook();
  }
  removeTouchListener();
}

void GameTile::addHintLook() {
  // Tiles that no board shows get no sprites (the model also runs without a window).
  if (!getParent() || getChildByTag(TileSpriteTag::HintFrame)) return;
  const tl::Size& size = getTileSize();
  auto* frame = tl::Sprite::createWithSpriteFrameName("lineBlocksLine.png");
  if (!frame) return;
  const tl::Size natural = frame->getContentSize();
  if (natural.width > 0 && natural.height > 0) {
    frame->setScale(size.width / natural.width, size.height / natural.height);
  }
  frame->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  frame->setPosition(-size.width / 2, -size.height / 2);
  static constexpr float kCorner[2] = {0.1f, 0.9f};
  for (const float fx : kCorner) {
    for (const float fy : kCorner) {
      auto* dot = tl::Sprite::createWithSpriteFrameName("lvlEndDot.png");
      if (!dot) continue;
      dot->setPosition(natural.width * fx, natural.height * fy);
      // The dots inherit the frame's stretch as its children, so each takes the inverse scale and
      // keeps its natural size and shape; their positions stay in the frame's unscaled units.
      dot->setScale(frame->getScaleX() != 0 ? 1.0f / frame->getScaleX() : 1.0f,
                    frame->getScaleY() != 0 ? 1.0f / frame->getScaleY() : 1.0f);
      frame->addChild(dot);
    }
  }
  addChild(frame, -1, TileSpriteTag::HintFrame);
  updateHintColors();
}

void GameTile::updateHintColors() {
  if (!gotHint) return;
  tl::Node* frame = getChildByTag(TileSpriteTag::HintFrame);
  // Colours wait until all four corner dots exist; if one sprite failed to load, the frame keeps
  // its default look.
  if (!frame || frame->getChildrenCount() < 4) return;
  const HintLookColors colors = hintLookColors(GridContext::current().activeWorldID());
  frame->setColor(colors.frame);
  for (tl::Node* dot : frame->getChildren()) dot->setColor(colors.dots);
}
