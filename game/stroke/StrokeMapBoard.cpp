// Building the one-stroke board: dots, grey and dashed lines, arrows, the pulse under the finger and the band
// that stretches toward the next dot; and recolouring it.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "game/stroke/StrokeDirection.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"
#include "game/stroke/StrokeTile.h"

namespace {

constexpr const char* kLineFrame = "DotConnectLine.png";
constexpr const char* kDotBelowFrame = "DotConnectDotBelow.png";
constexpr const char* kDotTopFrame = "DotConnectDotTop.png";
constexpr const char* kPulseFrame = "OneLineDotNumbers.png";
constexpr const char* kArrowFrame = "DotConnectArrow4.png";
constexpr const char* kArrowShadowFrame = "DotConnectArrowShadow.png";
constexpr const char* kBandKey = "ANIME_LINE";
// Length of a dash and of the gap after it; updateBand also uses it as the distance at which the
// band snaps to its length.
constexpr float kDash = 15.0f;
constexpr float kBuildDelay = 0.8f;
constexpr int kGreyTintTag = 33;
constexpr float kPulseSeconds = 1.5f;
constexpr float kPulseLarge = 2.40625f;

float degreesOf(const tl::Vec2& gridVector) {
  // Grid y grows downward and node rotation is clockwise, so the grid angle is the rotation.
  return std::atan2(gridVector.y, gridVector.x) * 180.0f / 3.14159265358979f;
}

}  // namespace

// Point (3, 2) gives 3 + 50 + 10000 = 10053. The tag is unique only for whole, non-negative points
// with x below 25, so the figure must be shifted to (0, 0) first.
int StrokeMap::makeDotTag(const tl::Vec2& point) {
  return static_cast<int>(point.x + kDotRowWidth * point.y) + kDotTagBase;
}
int StrokeMap::makeBasicLineTag(int segment) { return kGreyLineTagBase + segment; }
int StrokeMap::makeLineTag(int strokeIndex) { return kDrawnLineTagBase + strokeIndex; }

// Valid only once buildContent has set boardHeight_. With a largest y of 2 the height is 256, so
// (1, 0) lands at (128, 256) and (1, 2) at (128, 0).
tl::Vec2 StrokeMap::positionOf(const tl::Vec2& point) const {
  return {point.x * kCell, boardHeight_ - point.y * kCell};
}

tl::Node* StrokeMap::getDot(const tl::Vec2& point) const { return getChildByTag(makeDotTag(point)); }

tl::Node* StrokeMap::makeLineSprite(float length) const {
  tl::Sprite* line = tl::Sprite::createWithSpriteFrameName(kLineFrame);
  // Anchored at the middle of its left end, so that setRotation swings the line around the dot it
  // starts from.
  line->setAnchorPoint({0.0f, 0.5f});
  line->setScaleX(length);
  return line;
}

tl::Node* StrokeMap::makeDashes(float length, bool fromFarEnd) const {
  tl::Node* dashes = tl::Node::create();
  const int count = static_cast<int>(length / kDash);
  // Steps by two to leave every other slot empty. A length of 128 has 8 slots, so dashes start at
  // 0, 30, 60 and 90 and the last 23 units stay bare; counted from the far end, the bare part is
  // at the start instead.
  for (int d = 0; d < count; d += 2) {
    tl::Sprite* dash = tl::Sprite::createWithSpriteFrameName(kLineFrame);
    dash->setScaleX(kDash);
    if (fromFarEnd) {
      dash->setAnchorPoint({1.0f, 0.5f});
      dash->setPosition(length - kDash * static_cast<float>(d), 0.0f);
    } else {
      dash->setAnchorPoint({0.0f, 0.5f});
      dash->setPosition(kDash * static_cast<float>(d), 0.0f);
    }
    dashes->addChild(dash, 0, kDashTag);
  }
  return dashes;
}

// Rebuilds the whole board from the loaded tiles and arrows. The order matters: points are shifted
// first, then the height is set, and only then can positions and tags be computed. A second call
// finds the figure already at (0, 0) and shifts it by nothing.
void StrokeMap::buildContent(bool animate) {
  StrokeMapHelper* helper = StrokeMapHelper::getInstance();
  helper->lockedPoints = 0;
  removeAllChildren();
  // These point at nodes just removed, so they are cleared before anything can reach them through
  // updateBand or updateColors.
  pulse_ = band_ = bandLine_ = bandTip_ = bandStencil_ = hand_ = nullptr;
  const tl::Color3B grey = getPathGreyColor(), active = getActiveColor(), dotBack = getDotBackColor(),
                    arrowColor = getArrowColor();

  // The figure starts at (0, 0).
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
  // The first point seeds the minimum. Starting from 0 would leave a figure whose smallest corner
  // is (3, 2) where it is, as neither value is below 0.
  bool first = true;
  auto widen = [&](const tl::Vec2& p) {
    minX = first ? p.x : std::min(minX, p.x);
    minY = first ? p.y : std::min(minY, p.y);
    first = false;
  };
  for (StrokeTile* tile : dots_) widen(tile->point);
  for (StrokeDirection* arrow : arrows_) {
    widen(arrow->start);
    widen(arrow->end);
  }
  const tl::Vec2 shift(minX, minY);
  for (StrokeTile* tile : dots_) {
    tile->point -= shift;
    maxX = std::max(maxX, tile->point.x);
    maxY = std::max(maxY, tile->point.y);
  }
  for (StrokeDirection* arrow : arrows_) {
    arrow->start -= shift;
    arrow->end -= shift;
  }
  boardHeight_ = kCell * maxY;

  // Dots, one per distinct point, and every tile's neighbours.
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    StrokeTile* tile = dots_[i];
    tile->setPosition(positionOf(tile->point));
    // Cleared because a rebuild would otherwise append the same neighbours again.
    tile->neighbours.clear();
    // Collects the points before and after each visit, so a line drawn twice lists its neighbour
    // twice: on the path A B C B, B gets A, C, C.
    for (std::size_t k = 0; k + 1 < dots_.size(); ++k) {
      if (dots_[k]->point == tile->point) tile->neighbours.push_back(dots_[k + 1]->point);
      if (dots_[k + 1]->point == tile->point) tile->neighbours.push_back(dots_[k]->point);
    }
    // A point visited several times has several tiles but gets one dot, made for the tile that the
    // lookup returns; a second dot would share its tag.
    if (findTileForCoor(tile->point) != tile) continue;
    tl::Sprite* dot = tl::Sprite::createWithSpriteFrameName(kDotBelowFrame);
    dot->setColor(dotBack);
    tl::Sprite* centre = tl::Sprite::createWithSpriteFrameName(kDotTopFrame);
    centre->setColor(active);
    centre->setPosition(41.0f, 45.0f);
    dot->addChild(centre, 1, kDotCentreTag);
    dot->setPosition(tile->getPosition() - tl::Vec2(0.0f, 4.0f));
    addChild(dot, kDotZ, makeDotTag(tile->point));
    if (animate) {
      dot->setScale(0.0f);
      dot->runAction(tl::Sequence::create(
          {tl::DelayTime::create(kBuildDelay), tl::EaseElasticOut::create(tl::ScaleTo::create(1.0f, 1.0f), 0.3f)}));
    }
  }

  // Lines: grey where the path draws a line first, dashed when it draws it twice.
  const std::vector<StrokePoint> path = getFigure().path;
  for (std::size_t i = 0; i + 1 < dots_.size(); ++i) {
    StrokeTile* from = dots_[i];
    StrokeTile* to = dots_[i + 1];
    // The path was read after the shift, so its points match those of the tiles.
    const int uses = strokeLineCount(path, from->gridPoint(), to->gridPoint());
    from->lineKind = uses > 1 ? StrokeTile::kLineDouble : StrokeTile::kLineSingle;
    from->firstDrawing = true;
    // Looks for an earlier pass over the same line in either direction. On A B C A B, segment 3
    // repeats segment 0, so it gets no node and its tag, 56568, stays unused.
    for (std::size_t k = 0; k < i; ++k) {
      const tl::Vec2 a = dots_[k]->point, b = dots_[k + 1]->point;
      if ((a == from->point && b == to->point) || (a == to->point && b == from->point)) from->firstDrawing = false;
    }
    if (!from->firstDrawing) continue;
    const tl::Vec2 v = to->point - from->point;
    const float length = v.length() * kCell;
    tl::Node* line = from->lineKind == StrokeTile::kLineDouble ? makeDashes(length, false) : makeLineSprite(length);
    line->setRotation(degreesOf(v));
    line->setPosition(from->getPosition());
    // The holder of the dashes is a plain node that draws nothing itself, so the grey goes on each
    // dash.
    if (from->lineKind == StrokeTile::kLineDouble) {
      for (tl::Node* dash : line->getChildren()) dash->setColor(grey);
    } else {
      line->setColor(grey);
    }
    addChild(line, 0, makeBasicLineTag(static_cast<int>(i)));
    if (animate) {
      // The x scale is the length for a plain line but 1 for dashes, so it is saved before being
      // set to 0 and serves as the target of the growth.
      const float full = line->getScaleX();
      line->setScaleX(0.0f);
      line->runAction(tl::Sequence::create(
          {tl::DelayTime::create(kBuildDelay), tl::ScaleTo::create(0.2f, full, line->getScaleY())}));
    }
  }

  // The pulse under the finger: two rings growing and shrinking out of step.
  pulse_ = tl::Node::create();
  pulse_->setVisible(false);
  for (int k = 0; k < 2; ++k) {
    tl::Sprite* ring = tl::Sprite::createWithSpriteFrameName(kPulseFrame);
    ring->setColor(active);
    ring->setOpacity(70);
    // Ring 0 shrinks from 0.6875 to 0 while ring 1 grows to 2.40625; after that they swap ends
    // every 1.5 s, one large when the other is gone.
    ring->setScale(k == 0 ? 0.6875f : 0.0f);
    const float firstTarget = k == 0 ? 0.0f : kPulseLarge;
    const float secondTarget = k == 0 ? kPulseLarge : 0.0f;
    ring->runAction(tl::RepeatForever::create(tl::Sequence::create(
        {tl::ScaleTo::create(kPulseSeconds, firstTarget), tl::ScaleTo::create(kPulseSeconds, secondTarget)})));
    pulse_->addChild(ring);
  }
  addChild(pulse_, kPulseZ, kPulseTag);

  // The band: a line clipped to the shape of the line it runs along, and a round tip.
  bandStencil_ = tl::Node::create();
  tl::ClippingNode* band = tl::ClippingNode::create(bandStencil_);
  band->setAnchorPoint({0.0f, 0.5f});
  band->setVisible(false);
  tl::Sprite* bandLine = tl::Sprite::createWithSpriteFrameName(kLineFrame);
  bandLine->setColor(active);
  bandLine->setAnchorPoint({0.0f, 0.5f});
  bandLine->setScaleX(0.0f);
  band->addChild(bandLine, 0);
  tl::Sprite* tip = tl::Sprite::createWithSpriteFrameName(kDotTopFrame);
  tip->setColor(active);
  const float tipHeight = tip->getContentSize().height;
  // Scales the tip to the thickness of the line; a frame without height keeps its scale and avoids
  // a division by zero.
  if (tipHeight > 0.0f) tip->setScale(bandLine->getContentSize().height / tipHeight);
  band->addChild(tip, 1);
  addChild(band, kBandZ, kBandTag);
  band_ = band;
  bandLine_ = bandLine;
  bandTip_ = tip;
  // Scheduled on the band, whose callback holds a bare pointer to this map, so the band must not
  // outlive the map.
  band_->schedule([this](float dt) { updateBand(dt); }, kBandKey);

  setContentSize({kCell * maxX, boardHeight_});

  // Arrows a quarter of the way along their line, with a shadow below.
  for (StrokeDirection* arrow : arrows_) {
    const tl::Vec2 v = (arrow->end - arrow->start) * kCell;
    // Grid y grows downward and board y upward, hence the minus. For an arrow from (0, 0) to (0,
    // 2) on a board 256 high, a quarter of the way is (0, 192).
    const tl::Vec2 at = positionOf(arrow->start) + tl::Vec2(v.x / 4.0f, -v.y / 4.0f);
    // An arrow running down the grid has an angle of 90 and so a rotation of 0, which means the
    // frame has to point down when unrotated.
    const float rotation = degreesOf(v) - 90.0f;
    tl::Sprite* shadow = tl::Sprite::createWithSpriteFrameName(kArrowShadowFrame);
    shadow->setOpacity(100);
    shadow->setPosition(at - tl::Vec2(0.0f, 5.0f));
    shadow->setRotation(rotation);
    addChild(shadow, kArrowShadowZ);
    tl::Sprite* sprite = tl::Sprite::createWithSpriteFrameName(kArrowFrame);
    sprite->setColor(arrowColor);
    sprite->setPosition(at);
    sprite->setRotation(rotation);
    // Added without a tag; updateColors finds the arrows by this z-order, which therefore must not
    // be shared with other kinds of children.
    addChild(sprite, kArrowZ);
    if (animate) {
      for (tl::Node* node : {static_cast<tl::Node*>(shadow), static_cast<tl::Node*>(sprite)}) {
        node->setScale(0.0f);
        node->runAction(tl::Sequence::create(
            {tl::DelayTime::create(0.875f), tl::EaseElasticOut::create(tl::ScaleTo::create(1.0f, 1.0f), 0.3f)}));
      }
    }
  }

  // With the anchor in force and the content size set above, the map's position is the centre of
  // the board.
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint({0.5f, 0.5f});
  checkForTutorial();
}

// Runs each frame and moves the line's x scale toward bandLength, growing or shrinking. At 60
// frames a second a step covers a fifth of the gap: 100 units to go moves it by 20. Frames of 1/12
// s or longer cover the whole gap.
void StrokeMap::updateBand(float dt) {
  if (!bandLine_ || !band_) return;
  const float length = StrokeMapHelper::getInstance()->bandLength;
  float s = bandLine_->getScaleX();
  const float gap = length - s;
  if (std::fabs(gap) >= kDash) {
    // Eases toward the length; a long frame moves it all the way at most, never past it.
    s += gap * std::min(1.0f, dt * 60.0f / 5.0f);
  } else {
    // Set exactly and not eased, so a band shrinking to length 0 does reach 0 and the equality
    // test below can hide it.
    s = length;
  }
  bandLine_->setScaleX(s);
  if (bandTip_) bandTip_->setPosition(bandLine_->getContentSize().width * s, 0.0f);
  if (s == 0.0f && band_->isVisible()) band_->setVisible(false);
}

// Colours at once when the duration is 0 or less, otherwise over time. A null node is accepted, so
// callers can pass the result of a child lookup directly; a negative tag leaves the action's own
// tag alone.
void StrokeMap::tintTo(tl::Node* node, const tl::Color3B& color, float duration, int tag) const {
  if (!node) return;
  if (duration <= 0.0f) {
    node->setColor(color);
    return;
  }
  tl::Action* tint = tl::TintTo::create(duration, color);
  if (tag >= 0) tint->setTag(tag);
  node->runAction(tint);
}

// Recolours the nodes in place, finding them by the tags and z-orders buildContent gave them, so
// progress on the stroke is kept.
void StrokeMap::updateColors(float duration) {
  const StrokeMapHelper* helper = StrokeMapHelper::getInstance();
  const tl::Color3B active = getActiveColor(), selected = getSelectedColor(), grey = getPathGreyColor(),
                    background = getBackgroundColor(), dotBack = getDotBackColor();
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    const tl::Vec2 point = dots_[i]->point;
    if (findTileForCoor(point) != dots_[i]) continue;
    tl::Node* dot = getDot(point);
    if (!dot) continue;
    tintTo(dot, dotBack, duration);
    const bool onStroke = std::find(helper->stroke.begin(), helper->stroke.end(), point) != helper->stroke.end();
    tl::Node* centre = dot->getChildByTag(kDotCentreTag);
    // Ends whatever still runs on the centre, so that an older tint cannot overwrite the new
    // colour.
    if (centre) centre->stopAllActions();
    tintTo(centre, onStroke ? selected : active, duration);
  }
  for (std::size_t i = 0; i + 1 < dots_.size(); ++i) {
    tl::Node* line = getChildByTag(makeBasicLineTag(static_cast<int>(i)));
    // Repeated passes over a line have no node of their own, so gaps in the tags are normal here.
    if (!line) continue;
    // Children tell a dashed line from a plain one, which has none and is tinted itself.
    if (line->getChildrenCount() > 0) {
      for (tl::Node* dash : line->getChildren()) tintTo(dash, grey, duration, kGreyTintTag);
    } else {
      tintTo(line, grey, duration, kGreyTintTag);
    }
  }
  // Line k joins stroke points k - 1 and k, so counting starts at 1 and a stroke of one point has
  // no line.
  for (std::size_t k = 1; k < helper->stroke.size(); ++k) {
    tl::Node* line = getChildByTag(makeLineTag(static_cast<int>(k)));
    if (!line) continue;
    tintTo(line, active, duration);
    for (tl::Node* child : line->getChildren()) {
      // Hint marks take the background colour to stand out against the active colour of the line
      // they lie on.
      tintTo(child, child->getTag() == kHintMarkTag ? background : active, duration);
    }
  }
  for (tl::Node* child : getChildren()) {
    // The shadows sit one z-order lower and so keep their colour.
    if (child->getLocalZOrder() == kArrowZ) tintTo(child, getArrowColor(), duration);
  }
  if (bandLine_) tintTo(bandLine_, active, duration);
  if (bandTip_) tintTo(bandTip_, active, duration);
  if (pulse_) {
    // The rings change at once, whatever the duration.
    for (tl::Node* ring : pulse_->getChildren()) ring->setColor(active);
  }
}
