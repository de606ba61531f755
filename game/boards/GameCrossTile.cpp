#include "game/boards/GameCrossTile.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/FontFiles.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridLook.h"
#include "game/grid/TileSceneDelegate.h"
#include "game/grid/TileSpriteTag.h"

namespace {

// Children tagged as overlays (the branch and knot layers, the lock) stay still when the source spins or grows.
constexpr int kFixedTag = TileSpriteTag::Overlay;
constexpr int kCentreFillTag = 99;
constexpr int kGrowAction = 3;  // appear and grab
constexpr int kSpinAction = 4;
constexpr int kKnotMoveAction = 1;
constexpr int kKnotTintAction = 2;
constexpr SoundEffect kBranchSound = SoundEffect::FlowConnect;
constexpr float kKnotChildScaleY = 1.3333334f;
constexpr float kKnotScale = 0.75f;
constexpr float kKnotChildWidth = 160.0f;

constexpr int kSourceShape = 13;
constexpr int kWallShape = 4;
constexpr int kEndShape = 0;

// Rotation of a direction's band and knot: the sprites are drawn pointing east.
constexpr float kDirRotation[4] = {0.0f, 90.0f, 180.0f, 270.0f};
constexpr int kStepCol[4] = {1, 0, -1, 0};
constexpr int kStepRow[4] = {0, 1, 0, -1};
// Screen offset of one step (screen y grows upward, rows downward).
constexpr float kScreenX[4] = {1.0f, 0.0f, -1.0f, 0.0f};
constexpr float kScreenY[4] = {0.0f, -1.0f, 0.0f, 1.0f};

bool lightsOn() { return GridLook::current().lightsOn(); }

float along(int direction, const tl::Size& cell) { return direction % 2 == 0 ? cell.width : cell.height; }

template <class F>
void forEachOwnChild(tl::Node* tile, F&& f) {
  for (tl::Node* child : tile->getChildren()) {
    if (child->getTag() != kFixedTag) f(child);
  }
}

}  // namespace

GameCrossTile* GameCrossTile::createCTile(GameTile* tile) {
  auto* cross = new GameCrossTile();
  if (!cross->initCT(tile)) {
    delete cross;
    return nullptr;
  }
  cross->autorelease();
  return cross;
}

GameCrossTile::~GameCrossTile() {
  if (numberLabel) {
    numberLabel->removeFromParent();
    numberLabel->release();
  }
  if (branchLayer) branchLayer->release();
  if (knotLayer) knotLayer->release();
}

bool GameCrossTile::initCT(GameTile* tile) {
  if (!GameTile::init()) return false;
  if (tile) {
    setID(tile->tileID);
    col = tile->col;
    row = tile->row;
    nativeCol = tile->nativeCol;
    nativeRow = tile->nativeRow;
    dir = tile->dir;
    loadDir = tile->loadDir;
    solutionDir = tile->solutionDir;
    markValue = tile->markValue;
    flagH = tile->flagH;
    flagE = tile->flagE;
    map = tile->map;
    levelMap = tile->map;
  }
  initCT();
  return true;
}

void GameCrossTile::initCT() {
  branches = {0, 0, 0, 0};
  knotLayer = tl::Node::create();
  branchLayer = tl::Node::create();
  if (!knotLayer || !branchLayer) return;
  // The layers are kept: the tile's own sprites are rebuilt whenever a board shows it.
  knotLayer->retain();
  branchLayer->retain();
  const tl::Size& cell = getTileSize();
  branchLayer->setPosition(-cell.width / 2, -cell.height / 2);
  for (int d : {3, 1, 2, 0}) {
    tl::Sprite* knot = tl::Sprite::createWithSpriteFrameName("flowCircleKnot.png");
    if (!knot) continue;
    knot->setScale(kKnotScale);
    knot->setRotation(kDirRotation[d]);
    knot->setVisible(false);
    if (tl::Sprite* link = tl::Sprite::createWithSpriteFrameName("cross2.png")) {
      const tl::Size size = knot->getContentSize();
      link->setAnchorPoint(tl::Vec2(1.0f, 0.5f));
      link->setPosition(size.width / 2 + 1.0f, size.height / 2);
      link->setScale(0.0f, kKnotChildScaleY);
      knot->addChild(link);
    }
    knotLayer->addChild(knot, 0, d);
  }
  addChild(branchLayer, -99, kFixedTag);
  addChild(knotLayer, -1, kFixedTag);
}

tl::Sprite* GameCrossTile::makeBand(int direction) const {
  tl::Sprite* band = tl::Sprite::createWithSpriteFrameName("lineBlocksLine.png");
  if (!band) return nullptr;
  const tl::Size& cell = getTileSize();
  const tl::Size natural = band->getContentSize();
  band->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  band->setScale(0.0f, natural.height > 0 ? cell.height / natural.height : 1.0f);
  band->setVisible(false);
  band->setColor(lineColorForTag(0));
  band->setRotation(kDirRotation[direction]);
  static const float kAtX[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  static const float kAtY[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  band->setPosition(cell.width * kAtX[direction], cell.height * kAtY[direction]);
  return band;
}

GameTile* GameCrossTile::searchTile(int c, int r) const {
  if (!levelMap) return nullptr;
  for (GameTile* t : levelMap->tiles) {
    if (t->col == c && t->row == r) return t;
  }
  return nullptr;
}

int GameCrossTile::followDir(int dc, int dr) const {
  // The end piece that closes a branch faces back at the source: east 1, south 2, west 3, north 0.
  const bool horizontal = dr == 0;
  const int endDir = dc > 0 ? 1 : dc < 0 ? 3 : dr > 0 ? 2 : 0;
  int length = 0;
  for (int c = col + dc, r = row + dr;; c += dc, r += dr) {
    const GameTile* t = searchTile(c, r);
    if (!t) return length;
    const int s = t->shape();
    if (s == kWallShape || s == kSourceShape) return length;
    if (s == kEndShape) return length + (t->dir == endDir ? 1 : 0);
    const bool lies = horizontal ? (t->dir == 0 || t->dir == 2) : (t->dir == 1 || t->dir == 3);
    if (!lies) return length;
    ++length;
  }
}

void GameCrossTile::makeNumber(tl::Node* layer) {
  for (int d = 0; d < 4; ++d) solutionBranches[static_cast<size_t>(d)] = followDir(kStepCol[d], kStepRow[d]);
  target = solutionBranches[0] + solutionBranches[1] + solutionBranches[2] + solutionBranches[3];

  if (layer && !numberLabel) {
    numberLabel = tl::Label::createWithBMFont(kSourceNumberBMFont, std::to_string(target));
    if (numberLabel) {
      numberLabel->retain();
      numberLabel->setPosition(getPosition() + tl::Vec2(0.0f, 7.0f));
      layer->addChild(numberLabel, 3, kFixedTag);
    }
  }
  if (branchLayer && branchLayer->getChildrenCount() == 0) {
    if (tl::Sprite* fill = tl::Sprite::createWithSpriteFrameName("lineBlocksLine.png")) {
      const tl::Size natural = fill->getContentSize();
      const tl::Size& cell = getTileSize();
      fill->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
      if (natural.width > 0 && natural.height > 0) {
        fill->setScale(cell.width / natural.width, cell.height / natural.height);
      }
      fill->setColor(lineColorForTag(0));
      branchLayer->addChild(fill, 0, kCentreFillTag);
    }
    for (int d : {3, 1, 2, 0}) {
      if (tl::Sprite* band = makeBand(d)) branchLayer->addChild(band, 0, d);
    }
  }
  updateDrag(false);

  const float wait = static_cast<float>(lrand48() % 45) / 100.0f;
  forEachOwnChild(this, [wait](tl::Node* child) {
    child->stopActionByTag(kGrowAction);
    child->setScale(0.0f);
    tl::Action* grow = tl::Sequence::create(
        {tl::DelayTime::create(wait), tl::EaseElasticOut::create(tl::ScaleTo::create(1.15f, 1.0f), 0.3f)});
    grow->setTag(kGrowAction);
    child->runAction(grow);
  });
}

void GameCrossTile::expandBranch(int direction, int length) {
  if (direction < 0 || direction > 3) return;
  length = std::max(0, length);
  // The tutorial demonstrates one branch; the others wait until it is done.
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) {
    const int only = scene->tutorialBranch();
    if (only >= 0 && only != direction) return;
  }
  int& branch = branches[static_cast<size_t>(direction)];
  if (branch == length) return;
  branch = length;
  const float pitch = std::clamp(1.0f + static_cast<float>(length - 1) * 0.2f, 1.0f, 2.0f);
  GridContext::current().playPitchedSound(kBranchSound, pitch);

  const tl::Size& cell = getTileSize();
  const float bandLength = static_cast<float>(length) * along(direction, cell);
  if (branchLayer) {
    if (tl::Node* band = branchLayer->getChildByTag(direction)) {
      const float width = band->getContentSize().width;
      band->setScaleX(width > 0 ? bandLength / width : 0.0f);
      band->setVisible(length > 0);
    }
  }
  tl::Node* knot = knotLayer ? knotLayer->getChildByTag(direction) : nullptr;
  if (!knot) return;
  tl::Node* link = knot->getChildren().empty() ? nullptr : knot->getChildren().front();
  knot->stopActionByTag(kKnotMoveAction);
  if (link) link->stopActionByTag(kKnotMoveAction);
  const float reach = along(direction, cell) * static_cast<float>(length) - 1.0f;
  const tl::Vec2 to(kScreenX[direction] * reach, kScreenY[direction] * reach);
  const float linkScale = bandLength / kKnotChildWidth / kKnotScale;
  tl::Action* move = nullptr;
  if (length > 0) {
    knot->setVisible(true);
    move = tl::EaseExponentialOut::create(tl::MoveTo::create(0.3f, to));
  } else {
    move = tl::Sequence::create({tl::EaseExponentialOut::create(tl::MoveTo::create(0.3f, to)), tl::Hide::create()});
  }
  move->setTag(kKnotMoveAction);
  knot->runAction(move);
  if (link) {
    tl::Action* stretch =
        tl::EaseExponentialOut::create(tl::ScaleTo::create(0.3f, length > 0 ? linkScale : 0.0f, kKnotChildScaleY));
    stretch->setTag(kKnotMoveAction);
    link->runAction(stretch);
  }
}

int GameCrossTile::missing() const {
  return std::max(0, target - (branches[0] + branches[1] + branches[2] + branches[3]));
}

bool GameCrossTile::isSatisfied() const { return branches[0] + branches[1] + branches[2] + branches[3] == target; }

void GameCrossTile::updateDrag(bool solvedSpin) {
  const int left = target - (branches[0] + branches[1] + branches[2] + branches[3]);
  const bool lights = lightsOn();
  if (branchLayer) {
    for (tl::Node* child : branchLayer->getChildren()) child->setOpacity(lights ? 51 : 38);
  }
  tl::Color3B knotColor = lights ? tl::Color3B(65, 84, 96) : tl::Color3B(236, 231, 216);
  if (left == 0) {
    if (solvedSpin) runSolveAnimation(0.0f, 360.0f);
    knotColor = lineColorForTag(0);
  }
  if (knotLayer) {
    for (tl::Node* knot : knotLayer->getChildren()) {
      std::vector<tl::Node*> parts{knot};
      for (tl::Node* child : knot->getChildren()) parts.push_back(child);
      for (tl::Node* part : parts) {
        part->stopActionByTag(kKnotTintAction);
        tl::Action* tint = tl::TintTo::create(0.1f, knotColor);
        tint->setTag(kKnotTintAction);
        part->runAction(tint);
      }
    }
  }
  if (numberLabel) numberLabel->setString(std::to_string(std::max(left, 0)));
}

float GameCrossTile::runSolveAnimation(float delay, float angle) {
  forEachOwnChild(this, [delay, angle](tl::Node* child) {
    child->stopActionByTag(kSpinAction);
    child->setRotation(0.0f);
    tl::Action* spin = tl::Sequence::create({tl::DelayTime::create(delay), tl::RotateBy::create(0.25f, angle)});
    spin->setTag(kSpinAction);
    child->runAction(spin);
  });
  return delay + 0.25f;
}

void GameCrossTile::grabbed(bool on) {
  forEachOwnChild(this, [on](tl::Node* child) {
    child->stopActionByTag(kGrowAction);
    child->setScale(on ? 1.0f : 1.2f);
    tl::Action* grow = tl::EaseElasticOut::create(tl::ScaleTo::create(0.75f, on ? 1.2f : 1.0f), 0.3f);
    grow->setTag(kGrowAction);
    child->runAction(grow);
  });
}

void GameCrossTile::setGotHint(bool on) {
  GameTile::setGotHint(on);
  if (!on || shape() != kSourceShape) return;
  if (tl::Sprite* lock = tl::Sprite::createWithSpriteFrameName("crossSchloss.png")) addChild(lock, 99, kFixedTag);
  if (numberLabel) numberLabel->setVisible(false);
}

void GameCrossTile::updateHintColors() {
  // The source colours have a light and a dark shade: the bands follow the theme with the knots.
  if (branchLayer) {
    for (tl::Node* child : branchLayer->getChildren()) child->setColor(lineColorForTag(0));
  }
  updateDrag(false);
}
