// A tile's sprites: the mode's back and marks, the drop and wall shadows, and the line pieces of its skin, each
// coloured by its tag.
#include "engine/nodes/Sprite.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridLook.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/LineColors.h"
#include "game/grid/TileSkins.h"
#include "game/grid/TileSpriteTag.h"
#include "game/grid/TileTables.h"

namespace {

const tl::Vec2 kCentre{0.5f, 0.5f};

constexpr int kFaintOpacity = 25;

// Shadow kinds 0 and 1 are the drop shadows of the two line segments, 2 and 3 their wall shadows.
bool wallShadowKind(int kind) { return kind >= 2; }

const char* stoneFrame() { return GridLook::current().lightsOn() ? "onelineStoneBright.png" : "onelineStoneDark.png"; }

// Every turn and skin turn is a whole number of quarter turns; keep the stored angle in 0..359.
float degrees(int angle) { return static_cast<float>(((angle % 360) + 360) % 360); }

}  // namespace

// --- Building the content -----------------------------------------------------------------------------------

void GameTile::createTileContent(int rows) {
  setContentSize(getTileSize());
  setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  setIgnoreAnchorPointForPosition(false);
  const int world = GridContext::current().activeWorldID();
  // The mode's look decides the rest: Continue adds shadows and then lines, Finished adds nothing
  // more but still turns the node, and FinishedUnturned also skips the turn, so the picture stays
  // upright whatever dir holds.
  const ModeLook look = addModeLook(world);
  if (look == ModeLook::Continue) {
    if (GridContext::current().tilesHaveShadows()) addShadows(world);
    if (GridWorlds::isNumberMazeWorld(world)) {
      addNamedSprite(shape() == 0 ? "flowCircleStart.png" : "flowCircleKnot.png", TileSpriteTag::Knot, 1);
    }
    addLines(world);
  }
  if (look != ModeLook::FinishedUnturned) turnNodeTo(dir);
  setPosition(cellCentre(col, row, rows));
}

// Adds what the world draws in place of, or beneath, the ordinary lines and tells
// createTileContent how much is left to do. The checks run in order and the first matching world
// wins, so a world that fits none of them, or a one-line tile without a hint, falls through to the
// plain line drawing.
GameTile::ModeLook GameTile::addModeLook(int world) {
  if (GridWorlds::isSlideWorld(world)) {
    addNamedSprite("slideThePipePiece.png", TileSpriteTag::SlideBack, -1);
    return ModeLook::Continue;
  }
  const bool numberMaze = GridWorlds::isNumberMazeWorld(world);
  const bool colorConnect = GridWorlds::isColorConnectWorld(world);
  if (numberMaze || colorConnect) {
    if (!gotHint) {
      // The number maze lays every piece on a faint cell back.
      if (numberMaze) addFaintBack(false);
      return ModeLook::Continue;
    }
    // A hinted cell shows a block instead of a line; colour connect keeps the faint back under it.
    if (colorConnect) addFaintBack(true);
    addNamedShadow("block.png", TileSpriteTag::BaseShadow, -1);
    addNamedSprite("block.png", 0, 4);
    return ModeLook::Finished;
  }
  if (GridWorlds::isCrossPathWorld(world)) {
    if (shape() == 4) addNamedSprite("crossStone.png", TileSpriteTag::Overlay, 1);
    if (shape() == 13) {
      addNamedSprite("cross0Border.png", 0, 1);
      addNamedSprite("cross0.png", TileSpriteTag::CrossCentre, 2);
    }
    return ModeLook::FinishedUnturned;
  }
  if (GridWorlds::isOneLineWorld(world) && gotHint) {
    if (auto* stone = tl::Sprite::createWithSpriteFrameName(stoneFrame())) addChild(stone, 4, TileSpriteTag::Stone);
    return ModeLook::FinishedUnturned;
  }
  return ModeLook::Continue;
}

// Depends on the live connection count, so the answer can change as neighbours do; addShadows and
// addLines both ask it, which keeps the head's shadow and its sprite in agreement while the
// content is built.
bool GameTile::isOpenPathHead(int world) const {
  return GridWorlds::isOneLineWorld(world) && shape() == 0 && numberOfOpenConnections() > 0;
}

void GameTile::addShadows(int world) {
  if (isOpenPathHead(world)) {
    // The head is a single named picture instead of a shape layout, so it gets one matching shadow
    // and skips the wall and drop passes below.
    addNamedShadow("onelinePathStart.png", TileSpriteTag::DropShadow0, 0);
    return;
  }
  const bool walls =
      GridWorlds::isOneLineWorld(world) || GridWorlds::isPlainLoopWorld(world) || GridWorlds::isColorLoopsWorld(world);
  // Wall shadows go in before drop shadows, and createTileContent adds the lines after both, so
  // children of equal z stack in that order. The second argument is the kind of the first segment:
  // 2 for walls, 0 for drops.
  if (walls) addTheShadow(shape(), 2);
  // A colour-connect dot draws its own shadow with its line head.
  if (!(shape() == 0 && GridWorlds::isColorConnectWorld(world))) addTheShadow(shape(), 0);
}

void GameTile::addLines(int world) {
  const int s = shape();
  if (isOpenPathHead(world)) {
    addNamedSprite("onelinePathStart.png", 0, 1);
    addNamedSprite("onelinePathAdditionStart.png", TileSpriteTag::Overlay, 1);
    return;
  }
  if (!GridWorlds::isColorConnectWorld(world)) {
    addTheSprites(this, s, 0, 0);
    if (GridWorlds::isOneLineWorld(world)) {
      GridModeBoard* board = map ? map->getModeBoard() : nullptr;
      const bool first = board && board->isFirstTile(this);
      // The overlay repeats the same shape from another group of pieces: offset 3 for the board's
      // first tile, 6 for the others. Without a map or a mode board the tile counts as not first
      // and takes 6.
      addTheSprites(this, s, first ? 3 : 6, TileSpriteTag::Overlay);
    }
    return;
  }
  if (s != 0) {
    addTheSprites(this, s, 0, 0);
    // The second layer has the same shape and piece offset as the first; only the tag differs, and
    // that tag feeds both the choice of skin and the colour.
    addTheSprites(this, s, 0, TileSpriteTag::FlowSecondLayer);
    return;
  }
  // A colour-connect dot: an open line head while a line still leaves it, a closed dot otherwise.
  const bool open = numberOfOpenConnections() > 0;
  const char* head = open ? "flowStart.png" : "flow0_1.png";
  addNamedSprite(head, 0, 4);
  addNamedSprite(open ? "flowStart2.png" : "flow0_2.png", TileSpriteTag::FlowSecondLayer, 5);
  // The shadow uses the same frame as the head, so its outline matches in the open and the closed
  // state. It sits at z -1, beneath the two head layers at 4 and 5.
  if (GridLook::current().tileShadowsOn()) addNamedShadow(head, TileSpriteTag::BaseShadow, -1);
}

tl::Sprite* GameTile::addNamedSprite(const std::string& name, int tag, int z) {
  // getTileSpr has already put the tag on the sprite, so only the z order is passed here. A
  // missing frame yields null, which callers have to expect.
  tl::Sprite* sprite = getTileSpr(name, 0, tag, kCentre);
  if (sprite) addChild(sprite, z);
  return sprite;
}

void GameTile::addFaintBack(bool fitToCell) {
  tl::Sprite* back = addNamedSprite("slideThePipePiece.png", TileSpriteTag::FaintSquare, -1);
  if (!back) return;
  back->setOpacity(kFaintOpacity);
  const float natural = back->getContentSize().width;
  // One factor from the width serves both axes, so the picture keeps its proportions: a 100-unit
  // frame on a 75-unit cell gets 0.75. The width check avoids dividing by zero.
  if (fitToCell && natural > 0) back->setScale(getTileSize().width / natural);
}

tl::Sprite* GameTile::addNamedShadow(const std::string& name, int tag, int z) {
  tl::Sprite* shadow = getTileShadowSpr(name, 0, tag, kCentre);
  if (shadow) addChild(shadow, z);
  return shadow;
}

// --- Line pieces ----------------------------------------------------------------------------------------------

void GameTile::addTheSprites(tl::Node* parent, int s, int piece, int tag) {
  if (!parent) return;
  if (GridWorlds::isBlocksWorld(GridContext::current().activeWorldID())) {
    addBlockOutline(parent, s, tag);
    return;
  }
  // The second segment takes the next tag up, so the two lines of a tile can be coloured
  // separately: tag 0 gives segments tagged 0 and 1. Blocks worlds never get here, as their
  // outline uses a single tag for the dot.
  addLinePieces(parent, s, piece, tag, tag + 1);
}

void GameTile::addLinePieces(tl::Node* parent, int s, int piece, int tag0, int tag1) {
  const bool shadows = GridContext::current().tilesHaveShadows();
  for (const TileSkins::PlacedPiece& placed : TileSkins::shapeLayout(s)) {
    // The border cuts a gap where one line passes over another; with shadows the lines are told apart anyway.
    if (placed.border && shadows) continue;
    tl::Sprite* sprite = getTileSpr(piece + placed.piece, placed.border, placed.angle, placed.segment ? tag1 : tag0);
    if (sprite) parent->addChild(sprite);
  }
}

// Builds a blocks cell from straight half-lines that run out from the centre, plus an optional
// centre dot. The angles are clockwise degrees: 0 points right, 90 down, 180 left and 270 up in
// the cell's unturned pose, so a corner is drawn as down and left.
void GameTile::addBlockOutline(tl::Node* parent, int s, int tag) {
  static const std::vector<int> kStraight = {0, 180};
  static const std::vector<int> kCorner = {90, 180};
  static const std::vector<int> kThreeWay = {90, 180, 270};
  static const std::vector<int> kFourWay = {0, 90, 180, 270};
  static const std::vector<int> kEnd = {90};
  static const std::vector<int> kNone = {};
  const std::vector<int>* angles = &kEnd;
  bool dot = true;
  switch (s) {
    case 1:
      // Straight, three-way and four-way cells drop the dot when asked for tag Line0, while ends
      // and corners keep it under every tag. Callers that want dots on all cells therefore pass
      // another tag.
      angles = &kStraight;
      dot = tag != TileSpriteTag::Line0;
      break;
    case 8: angles = &kCorner; break;
    case 10:
      angles = &kThreeWay;
      dot = tag != TileSpriteTag::Line0;
      break;
    case 13:
      angles = &kFourWay;
      dot = tag != TileSpriteTag::Line0;
      break;
    default:
      // A lone cell (mark bit 1) has no side to run a line to.
      if (markValue & 2) angles = &kNone;
      break;
  }
  // Only content built directly on the tile gets shadows; a separate node passed as parent, such
  // as a piece picture, gets the bare outline.
  const bool withShadows = parent == this;
  // Anchoring at the middle of the left edge makes the line start at the cell centre and swing
  // around it; a centred anchor would make opposite half-lines coincide.
  const tl::Vec2 lineAnchor{0.0f, 0.5f};
  const auto add = [&](const std::string& name, int angle, int spriteTag, const tl::Vec2& anchor) {
    if (withShadows) {
      if (tl::Sprite* wall = getTileShadowSpr(name, angle, TileSpriteTag::WallShadow0, anchor)) parent->addChild(wall);
      if (tl::Sprite* drop = getTileShadowSpr(name, angle, TileSpriteTag::DropShadow0, anchor)) parent->addChild(drop);
    }
    if (tl::Sprite* sprite = getTileSpr(name, angle, spriteTag, anchor)) parent->addChild(sprite);
  };
  for (const int angle : *angles) add("lineBlocksLine.png", angle, 0, lineAnchor);
  if (dot) add("lineBlocksDot.png", 0, tag, kCentre);
}

const std::string& GameTile::getTileName(int piece, bool useBorder, int tag) const {
  const int world = GridContext::current().activeWorldID();
  return TileSkins::frameName(TileSkins::skinBase(world, tileID, tag) + piece, useBorder);
}

tl::Sprite* GameTile::getTileSpr(int piece, bool useBorder, int angle, int tag) {
  // Border sprites use the tags two above their segment's, so segment tag 1 becomes 3. This has to
  // come before the frame, turn and colour lookups, which all read the tag.
  if (useBorder) tag += 2;
  const int world = GridContext::current().activeWorldID();
  tl::Sprite* sprite = tl::Sprite::createWithSpriteFrameName(getTileName(piece, useBorder, tag));
  if (!sprite) return nullptr;
  // The skin may turn a piece beyond its layout angle; the sum is wrapped, so 270 plus 180 is
  // stored as 90.
  sprite->setRotation(degrees(angle + TileSkins::extraTurn(world, tileID, tag, piece)));
  sprite->setColor(lineColorForTag(tag));
  sprite->setPosition(0.0f, 0.0f);
  sprite->setTag(tag);
  return sprite;
}

tl::Sprite* GameTile::getTileSpr(const std::string& name, int angle, int tag, const tl::Vec2& anchor) {
  tl::Sprite* sprite = tl::Sprite::createWithSpriteFrameName(name);
  if (!sprite) return nullptr;
  sprite->setRotation(degrees(angle));
  sprite->setColor(lineColorForTag(tag));
  sprite->setPosition(0.0f, 0.0f);
  sprite->setAnchorPoint(anchor);
  sprite->setTag(tag);
  return sprite;
}

// --- Shadows --------------------------------------------------------------------------------------------------

tl::Sprite* GameTile::getTileShadowSpr(int piece, bool useBorder, int angle, int kind) {
  static constexpr int kDropTags[2] = {TileSpriteTag::DropShadow0, TileSpriteTag::DropShadow1};
  static constexpr int kWallTags[2] = {TileSpriteTag::WallShadow0, TileSpriteTag::WallShadow1};
  // An even kind means the first segment and an odd one the second: kind 3 is the second segment's
  // wall shadow and gets tag WallShadow1.
  const int segment = (kind % 2 == 0) ? 0 : 1;
  const int tag = wallShadowKind(kind) ? kWallTags[segment] : kDropTags[segment];
  const int world = GridContext::current().activeWorldID();
  tl::Sprite* shadow = tl::Sprite::createWithSpriteFrameName(getTileName(piece, useBorder, tag));
  if (!shadow) return nullptr;
  shadow->setRotation(degrees(angle + TileSkins::extraTurn(world, tileID, tag, piece)));
  // Wall shadows take the colour the scene's recolouring gives them, so a board looks the same before it.
  shadow->setColor(lineColorForTag(tag));
  // The offset depends on the tile's dir at this moment; after a later turn updateShadowPosition
  // has to set it again, or the shadow would fall to the wrong side.
  shadow->setPosition(shadowOffset(tag, dir));
  shadow->setTag(tag);
  return shadow;
}

tl::Sprite* GameTile::getTileShadowSpr(const std::string& name, int angle, int tag, const tl::Vec2& anchor) {
  const GridLook& look = GridLook::current();
  // Each shadow family has its own switch in the look, so a null result may simply mean that
  // shadows are off, not that a frame is missing.
  if (TileSpriteTag::isWallShadow(tag) ? !look.wallShadowsOn() : !look.tileShadowsOn()) return nullptr;
  tl::Sprite* shadow = tl::Sprite::createWithSpriteFrameName(name);
  if (!shadow) return nullptr;
  shadow->setRotation(degrees(angle));
  shadow->setColor(lineColorForTag(tag));
  shadow->setPosition(shadowOffset(tag, dir));
  shadow->setAnchorPoint(anchor);
  shadow->setTag(tag);
  return shadow;
}

void GameTile::addTheShadow(int s, int kind) {
  const GridLook& look = GridLook::current();
  if (wallShadowKind(kind) ? !look.wallShadowsOn() : !look.tileShadowsOn()) return;
  for (const TileSkins::PlacedPiece& placed : TileSkins::shapeLayout(s)) {
    if (placed.border) continue;
    // Adding the segment to the kind selects the matching shadow tag: kind 2 with segment 1 gives
    // 3. The kind passed in must therefore be the even one of its pair.
    if (tl::Sprite* shadow = getTileShadowSpr(placed.piece, false, placed.angle, kind + placed.segment)) {
      addChild(shadow);
    }
  }
}

// --- Colours --------------------------------------------------------------------------------------------------

tl::Color3B GameTile::lineColorForTag(int tag) const {
  const GridContext& context = GridContext::current();
  const GridLook& look = GridLook::current();
  LineColorInput in;
  in.world = context.activeWorldID();
  in.lightsOn = look.lightsOn();
  in.scheme = &look.colorScheme();
  if (GridWorlds::isBlocksWorld(in.world)) in.blocksWall = look.blocksColor(2);
  in.launchSeed = context.launchSeed();
  in.mapID = context.activeMapID();
  in.tileID = tileID;
  in.colorTags = colorTags;
  in.tagColorIDs = {getTagColorID(0), getTagColorID(1)};
  in.endCode = getEndTileCode();
  in.overlayColor = overlayColor;
  return ::lineColorForTag(tag, in);
}

void GameTile::updateSpriteColors() {
  for (tl::Node* child : getChildren()) {
    const int tag = child->getTag();
    // Tags above LastColoured keep the colour they were given, so new sprite tags that should
    // follow a recolour must not exceed it.
    if (tag > TileSpriteTag::LastColoured) continue;
    if (tag == TileSpriteTag::Stone) {
      child->setColor(tl::Color3B::WHITE);
      // The stone is coloured by its picture, not by tint: the frame is swapped to follow the
      // light setting, and white leaves it unaltered.
      if (auto* stone = dynamic_cast<tl::Sprite*>(child)) stone->setSpriteFrame(stoneFrame());
      continue;
    }
    child->setColor(lineColorForTag(tag));
  }
}
