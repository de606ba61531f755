// The stroke under the finger: taking the touch on a dot, aiming the band at the neighbour the finger points
// to, completing a line when the finger gets far enough along it, stepping back over the last line, and the win.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/stroke/StrokeDirection.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"
#include "game/stroke/StrokeTile.h"

namespace {

constexpr float kReach = 0.8f * StrokeMap::kCell;  // how close to a dot a touch counts as on it
constexpr int kAimDegrees = 21;                    // the finger must point this close to a line
constexpr int kStepBackDegrees = 16;               // and closer still to take the last line back
constexpr SoundEffect kConnectSound = SoundEffect::FlowConnect;
constexpr SoundEffect kWinSound = SoundEffect::LevelSuccess;
constexpr const char* kLineFrame = "DotConnectLine.png";
constexpr const char* kEffectFrame = "OneLineDotNumbers.png";

StrokeMapHelper* helper() { return StrokeMapHelper::getInstance(); }

void playSE(SoundEffect effect, float pitch = 1.0f) {
  // Without a GameDB the board still plays, just silently.
  if (GameDB::hasInstance()) GameDB::getInstance()->playSE(effect, pitch);
}

bool sameLine(const tl::Vec2& a, const tl::Vec2& b, const tl::Vec2& c, const tl::Vec2& d) {
  return (a == c && b == d) || (a == d && b == c);
}

// Whole degrees between two directions, 0-180.
int angleBetween(const tl::Vec2& u, const tl::Vec2& v) {
  // The difference is taken the short way round: directions of 170 and -170 degrees differ by 340,
  // which becomes 20. The cast drops the fraction, so 20.9 still passes a limit of 21.
  float degrees = std::fabs(std::atan2(u.y, u.x) - std::atan2(v.y, v.x)) * 180.0f / 3.14159265358979f;
  if (degrees > 180.0f) degrees = 360.0f - degrees;
  return static_cast<int>(degrees);
}

float gridDegrees(const tl::Vec2& gridVector) {
  return std::atan2(gridVector.y, gridVector.x) * 180.0f / 3.14159265358979f;
}

}  // namespace

void StrokeMap::onEnter() {
  tl::Layer::onEnter();
  StrokeMapHelper* h = helper();
  tl::EventDispatcher& dispatcher = tl::Director::getInstance().getEventDispatcher();
  // The old listener's callbacks hold the previous board, so it has to go before this board
  // registers its own; otherwise touches would keep reaching the board that is leaving.
  if (h->activeMap && h->activeMap != this && h->touchListener) {
    dispatcher.removeEventListener(h->touchListener);
    h->touchListener->release();
    h->touchListener = nullptr;
  }
  h->bandFrom = h->bandTo = nullptr;
  h->activeMap = this;
  h->stroke.clear();
  h->lockedPoints = 0;
  h->bandLength = 0.0f;
  if (!h->touchListener) {
    auto* listener = tl::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tl::Touch* touch, tl::Event*) {
      // Touches are converted into the board's own space, so the distances compared with kReach do
      // not depend on how the scene scaled or placed the board.
      return onTouch(convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchMoved = [this](tl::Touch* touch, tl::Event*) {
      onMoved(convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchEnded = [this](tl::Touch*, tl::Event*) { finalizeTouches(); };
    listener->onTouchCancelled = [this](tl::Touch*, tl::Event*) { finalizeTouches(); };
    // This reference is given back wherever the listener is dropped: in onExit, in
    // checkWinCondition, or in the onEnter of the next board.
    listener->retain();
    h->touchListener = listener;
    dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
  }
}

void StrokeMap::onExit() {
  removeAllChildren();
  // These point at children that were just removed; the other methods test them for null before
  // use.
  pulse_ = band_ = bandLine_ = bandTip_ = bandStencil_ = hand_ = nullptr;
  StrokeMapHelper* h = helper();
  // A board sliding out may exit after its successor has entered. The helper then names the other
  // board, and its listener and band must stay untouched.
  if (h->activeMap == this) {
    h->activeMap = nullptr;
    h->bandFrom = h->bandTo = nullptr;
    if (h->touchListener) {
      tl::Director::getInstance().getEventDispatcher().removeEventListener(h->touchListener);
      h->touchListener->release();
      h->touchListener = nullptr;
    }
  }
  tl::Layer::onExit();
}

void StrokeMap::pauseGame(bool paused) { helper()->paused = paused; }

// A path that passes a point twice has two tiles there, and this gives the first. Looking tiles up
// this way keeps the pointer comparisons on bandFrom and bandTo consistent.
StrokeTile* StrokeMap::findTileForCoor(const tl::Vec2& point) const {
  for (StrokeTile* tile : dots_) {
    if (tile->point == point) return tile;
  }
  return nullptr;
}

// A neighbour listed more than once stands for a line that has to be drawn that many times.
bool StrokeMap::isPathDouble(StrokeTile* tile, const tl::Vec2& point) const {
  if (!tile) return false;
  return std::count(tile->neighbours.begin(), tile->neighbours.end(), point) > 1;
}

// Looks at the first `pairs` lines of the stroke, in either direction. A stroke of n points has n
// - 1 lines, so passing n covers the whole stroke and n - 2 leaves out the last line.
int StrokeMap::strokeLineUses(const tl::Vec2& a, const tl::Vec2& b, std::size_t pairs) const {
  const std::vector<tl::Vec2>& stroke = helper()->stroke;
  int uses = 0;
  for (std::size_t i = 0; i < pairs && i + 1 < stroke.size(); ++i)
    uses += sameLine(stroke[i], stroke[i + 1], a, b) ? 1 : 0;
  return uses;
}

// Tells whether the solution's first pass over this line runs from `from` to `to`. A line the
// solution does not contain counts as forward.
bool StrokeMap::solutionDrawsFirst(const tl::Vec2& from, const tl::Vec2& to) const {
  for (std::size_t i = 0; i + 1 < dots_.size(); ++i) {
    if (sameLine(dots_[i]->point, dots_[i + 1]->point, from, to)) return dots_[i]->point == from;
  }
  return true;
}

bool StrokeMap::strokeContains(const tl::Vec2& point, std::size_t before) const {
  const std::vector<tl::Vec2>& stroke = helper()->stroke;
  const auto end = stroke.begin() + static_cast<long>(std::min(before, stroke.size()));
  return std::find(stroke.begin(), end, point) != end;
}

bool StrokeMap::isPathPossible(StrokeTile* from, const tl::Vec2& to) {
  if (!from) return false;
  const StrokeMapHelper* h = helper();
  const std::vector<tl::Vec2>& stroke = h->stroke;
  // With 5 points and lockedPoints 4 the last line is the player's own and may be taken back; with
  // lockedPoints 5 it may not.
  const std::size_t n = stroke.size();
  // Straight back is a step back, refused over lines a hint laid.
  if (n >= 2 && to == stroke[n - 2]) return h->lockedPoints < static_cast<int>(n);
  // During the tutorial the stored stroke is the single way forward, so the rules for repeated
  // lines and arrows below are not reached.
  if (h->tutorialStep >= 0 && h->tutorialStep < solutionLength()) {
    return to == dots_[static_cast<std::size_t>(h->tutorialStep)]->point;
  }
  if (n >= 3) {
    // The last line is left out of the count because going over it again from its end is the step
    // back answered above. A line drawn once may be repeated if the neighbours list it twice; one
    // drawn twice is closed.
    const int drawn = strokeLineUses(from->point, to, n - 2);
    if (drawn > 0) {
      StrokeTile* first = findTileForCoor(from->point);
      const long required = first ? std::count(first->neighbours.begin(), first->neighbours.end(), to) : 0;
      if (drawn > 1 || required < 2) return false;
    }
  }
  // An arrow blocks travel from its end to its start, and leaves the other direction open.
  for (const StrokeDirection* arrow : arrows_) {
    if (arrow->start == to && arrow->end == from->point) return false;
  }
  return true;
}

// The result tells the listener whether to follow this touch. A new stroke may start on any dot,
// in the tutorial on the first one; an existing stroke can be continued from its end alone.
bool StrokeMap::onTouch(const tl::Vec2& point) {
  StrokeMapHelper* h = helper();
  if (h->paused) return false;
  if (h->stroke.empty()) {
    if (h->tutorialStep == 0) {
      if (dots_.empty() || dots_.front()->getPosition().distance(point) >= kReach) return false;
      h->stroke.push_back(dots_.front()->point);
      setDotConnected(true, dots_.front()->point);
      h->tutorialStep = 1;
      updateTutorialFinger();
      return true;
    }
    // The reach of dots one cell apart overlaps, 0.8 of a cell from each side, so a touch halfway
    // between them goes to the dot that comes first in dots_.
    for (StrokeTile* tile : dots_) {
      if (tile->getPosition().distance(point) < kReach) {
        h->stroke.push_back(tile->point);
        setDotConnected(true, tile->point);
        return true;
      }
    }
    return false;
  }
  return positionOf(h->stroke.back()).distance(point) < kReach;
}

void StrokeMap::onMoved(const tl::Vec2& point) {
  StrokeMapHelper* h = helper();
  if (h->paused || h->stroke.empty()) return;
  StrokeTile* end = findTileForCoor(h->stroke.back());
  if (!end) return;
  if (pulse_) {
    pulse_->setVisible(true);
    pulse_->setPosition(point);
  }
  float f = end->getPosition().distance(point);

  // 1. The finger got far enough along the line the band runs on: that line is drawn.
  if (h->bandTo) {
    const tl::Vec2 q = h->bandTo->point;
    // The band may still be aimed from an earlier end of the stroke, so its target is checked
    // against the current end before a line is drawn to it.
    const bool listed = std::find(end->neighbours.begin(), end->neighbours.end(), q) != end->neighbours.end();
    if (listed && isPathPossible(end, q)) {
      const float length = end->getPosition().distance(positionOf(q));
      // With a cell of 100 units, a one-cell line is drawn once the finger is beyond max(20, 46) =
      // 46 units and a two-cell line beyond max(120, 96) = 120.
      if (f > std::max(length - kReach, length / 2.0f - 4.0f)) {
        if (h->tutorialStep >= 0) {
          ++h->tutorialStep;
          // After a step back the hand still shows the line just removed. Drawing that line again
          // makes the hand right as it stands, so it is not restarted.
          if (h->tutorialStep > 1 && !h->tutorialResync) updateTutorialFinger();
          h->tutorialResync = false;
        }
        // Asked before showConnectEffect stores the new tag. Wavering over one dot stays quiet,
        // and the pitch climbs with the stroke: 1.3 at 3 points, held at 2.0 from 10.
        if (h->lastEffectTag != makeDotTag(q)) {
          playSE(kConnectSound, std::min(1.0f + 0.1f * static_cast<float>(h->stroke.size()), 2.0f));
        }
        // Has to run before the push: addLine must not find the new line among those already
        // drawn.
        addLine(end, findTileForCoor(q));
        h->stroke.push_back(q);
        setDotConnected(true, q);
        showConnectEffect(q, 0.0f, 2.0f);
        if (bandLine_) bandLine_->setScaleX(0.0f);
        h->bandLength = 0.0f;
        checkWinCondition();
        return;
      }
    }
  }

  // 2. Too close to the dot to tell a direction.
  if (f < std::min(kCell, 4.0f + f / 2.0f)) {
    h->bandLength = 0.0f;
    return;
  }

  // 3. The neighbour the finger points at.
  const std::size_t n = h->stroke.size();
  const tl::Vec2 toFinger = point - end->getPosition();
  const tl::Vec2* target = nullptr;
  // One more than the largest possible angle, so the first neighbour within its limit is accepted.
  int best = 181;
  for (const tl::Vec2& q : end->neighbours) {
    if (!isPathPossible(end, q)) continue;
    const int w = angleBetween(positionOf(q) - end->getPosition(), toFinger);
    const bool back = n >= 2 && q == h->stroke[n - 2];
    // The limits are exclusive: 20 degrees still aims forward, 15 still steps back. Among several
    // candidates the smallest angle wins, and on a tie the earlier neighbour stays.
    if (w >= (back ? kStepBackDegrees : kAimDegrees) || w >= best) continue;
    best = w;
    target = &q;
  }
  if (!target) {
    h->bandLength = 0.0f;
    return;
  }
  StrokeTile* targetTile = findTileForCoor(*target);

  // 4. Back over the last line: it is taken back and the band shows what is left of it under the finger.
  if (n >= 2 && *target == h->stroke[n - 2]) {
    // A copy, because the point is needed again after the pop below has removed it from the
    // stroke.
    const tl::Vec2 last = h->stroke.back();
    if (h->tutorialStep >= 0 && h->tutorialStep == static_cast<int>(n)) {
      --h->tutorialStep;
      h->tutorialResync = true;
    }
    // Done while the point is still last in the stroke, as setDotConnected leaves out exactly the
    // last entry when it looks for earlier visits.
    setDotConnected(false, last);
    h->stroke.pop_back();
    removeChildByTag(makeLineTag(static_cast<int>(h->stroke.size())));
    // The ends change places: the stroke now ends at the earlier dot and the band runs from there
    // towards the dot just removed, so the finger's distance is measured anew.
    end = targetTile;
    targetTile = findTileForCoor(last);
    f = end->getPosition().distance(point);
    updateSpecialLineStatus(end, targetTile);
    if (bandLine_) bandLine_->setScaleX(f);
    if (band_) band_->setVisible(true);
    h->bandLength = f;
    return;
  }

  // 5. Aim the band; switching to another line needs the finger back near the dot.
  if (end != h->bandFrom) {
    updateSpecialLineStatus(end, targetTile);
  } else if (targetTile != h->bandTo && h->bandTo) {
    const float toBand = end->getPosition().distance(h->bandTo->getPosition());
    const float toTarget = end->getPosition().distance(targetTile->getPosition());
    if (f < toBand && f < toTarget) updateSpecialLineStatus(end, targetTile);
  }
  if (band_) band_->setVisible(true);
  h->bandLength = f;
  // The finger has returned to the first half of the line, so the player is not about to redraw it
  // and the hand moves to the current step.
  if (h->tutorialStep >= 0 && h->tutorialResync && f < end->getPosition().distance(targetTile->getPosition()) / 2.0f) {
    updateTutorialFinger();
    h->tutorialResync = false;
  }
}

tl::Node* StrokeMap::updateSpecialLineStatus(StrokeTile* from, StrokeTile* to) {
  StrokeMapHelper* h = helper();
  // While the finger moves along the same line nothing is rebuilt; a new stencil is made when
  // either end changes.
  if (!from || !to || (from == h->bandFrom && to == h->bandTo) || !band_) return band_;
  h->bandFrom = from;
  h->bandTo = to;
  const float length = from->getPosition().distance(to->getPosition());
  tl::Node* stencil = nullptr;
  const std::size_t n = h->stroke.size();
  // A line that needs two passes shows dashes for its first pass and a full line for its second.
  if (isPathDouble(from, to->point) && strokeLineUses(from->point, to->point, n) == 0) {
    stencil = makeDashes(length, !solutionDrawsFirst(from->point, to->point));
  } else {
    stencil = makeLineSprite(length);
  }
  static_cast<tl::ClippingNode*>(band_)->setStencil(stencil);
  bandStencil_ = stencil;
  // The fill starts empty, so it does not appear on the new line at the length it had on the old
  // one.
  if (bandLine_) bandLine_->setScaleX(0.0f);
  band_->setPosition(from->getPosition());
  band_->setRotation(gridDegrees(to->point - from->point));
  return band_;
}

// Draws the line from the stroke's end to a new point without touching the stroke itself; the
// caller adds the point afterwards.
void StrokeMap::addLine(StrokeTile* from, StrokeTile* to) {
  if (!from || !to) return;
  const StrokeMapHelper* h = helper();
  const int k = static_cast<int>(h->stroke.size());
  const tl::Vec2 v = to->point - from->point;
  const float length = v.length() * kCell;
  const bool firstOfDouble = isPathDouble(findTileForCoor(from->point), to->point) &&
                             strokeLineUses(from->point, to->point, h->stroke.size()) == 0;
  tl::Node* line = nullptr;
  float lineScale = 1.0f;
  float markY = 0.0f;
  if (firstOfDouble) {
    // The dashes start where the grey ones do, so they cover them exactly.
    const bool forward = solutionDrawsFirst(from->point, to->point);
    line = makeDashes(length, false);
    line->setPosition(forward ? from->getPosition() : to->getPosition());
    line->setRotation(gridDegrees(forward ? v : -v));
    for (tl::Node* dash : line->getChildren()) dash->setColor(getActiveColor());
  } else {
    line = makeLineSprite(length);
    line->setPosition(from->getPosition());
    line->setRotation(gridDegrees(v));
    // The marks become children of the line and share its stretch along x, so their scale and
    // position are divided by it: 56 units on a line of 200 are set as 0.28. A zero length falls
    // back to 1.
    lineScale = length > 0.0f ? length : 1.0f;
    markY = line->getContentSize().height / 2.0f;
  }
  line->setColor(getActiveColor());
  if (k < h->lockedPoints) {
    // Hint marks: small dots in the background colour along the laid line.
    for (int i = 0; static_cast<float>(i) * 28.0f <= length; i += 2) {
      tl::Sprite* mark = tl::Sprite::createWithSpriteFrameName("DotConnectDotTop.png");
      const float height = mark->getContentSize().height;
      const float scale = height > 0.0f ? 28.0f / height : 1.0f;
      mark->setScale(scale / lineScale, scale);
      mark->setColor(getBackgroundColor());
      mark->setPosition(static_cast<float>(i) * 28.0f / lineScale, markY);
      line->addChild(mark, 2, kHintMarkTag);
    }
  }
  addChild(line, 2 + k, makeLineTag(k));
}

void StrokeMap::setDotConnected(bool on, const tl::Vec2& point) {
  tl::Node* dot = getDot(point);
  tl::Node* centre = dot ? dot->getChildByTag(kDotCentreTag) : nullptr;
  if (!centre) return;
  centre->stopAllActions();
  if (on) {
    centre->runAction(tl::TintTo::create(0.25f, getSelectedColor()));
    return;
  }
  const std::size_t n = helper()->stroke.size();
  // A dot the stroke still passes earlier stays lit: taking the last A off A B C A finds A at the
  // start. With the stroke already cleared, n is 0 and the dot is tinted back.
  if (n > 0 && strokeContains(point, n - 1)) return;
  centre->runAction(tl::TintTo::create(0.25f, getActiveColor()));
}

void StrokeMap::showConnectEffect(const tl::Vec2& point, float delay, float duration) {
  StrokeMapHelper* h = helper();
  const int tag = makeDotTag(point);
  const int now = StrokeMapHelper::getTime();
  // Times are whole seconds, so a repeat on the same dot is held back for up to almost 3 s.
  // Setting lastEffectTag to -1 elsewhere lifts this.
  if (tag == h->lastEffectTag && now - h->lastEffectTime <= 2) return;
  h->lastEffectTag = tag;
  h->lastEffectTime = now;
  tl::Node* dot = getDot(point);
  tl::Sprite* ring = tl::Sprite::createWithSpriteFrameName(kEffectFrame);
  ring->setColor(getActiveColor());
  ring->setOpacity(100);
  ring->setScale(0.0f);
  ring->setPosition(dot ? dot->getPosition() : positionOf(point));
  addChild(ring, kEffectZ);
  auto delayed = [delay](tl::FiniteTimeAction* action) -> tl::FiniteTimeAction* {
    return delay > 0.0f ? tl::Sequence::create({tl::DelayTime::create(delay), action}) : action;
  };
  ring->runAction(tl::Sequence::create(
      {delayed(tl::EaseExponentialOut::create(tl::ScaleTo::create(duration, 2.0625f))), tl::RemoveSelf::create()}));
  // Runs beside the scaling with the same delay and duration, so the ring has faded out when
  // RemoveSelf takes it away.
  ring->runAction(delayed(tl::FadeTo::create(duration, 0)));
}

// Hides the pulse when there is no stroke but does not show it again; onMoved and giveHint do
// that.
void StrokeMap::placePulseAtEnd() {
  if (!pulse_) return;
  const std::vector<tl::Vec2>& stroke = helper()->stroke;
  if (stroke.empty()) {
    pulse_->setVisible(false);
  } else {
    pulse_->setPosition(positionOf(stroke.back()));
  }
}

// Serves both a lifted and a cancelled touch. A stroke of two or more points stays on the board
// and can be picked up again at its end.
void StrokeMap::finalizeTouches() {
  StrokeMapHelper* h = helper();
  h->bandLength = 0.0f;
  if (h->stroke.empty()) return;
  if (h->stroke.size() == 1) {
    // A touch on a dot without drawing leaves no stroke.
    if (h->tutorialStep == 1) {
      h->tutorialStep = 0;
      updateTutorialFinger();
    }
    const tl::Vec2 point = h->stroke.front();
    h->stroke.clear();
    setDotConnected(false, point);
    if (pulse_) pulse_->setVisible(false);
    return;
  }
  placePulseAtEnd();
  h->tutorialResync = false;
}

void StrokeMap::checkWinCondition() {
  StrokeMapHelper* h = helper();
  // Comparing lengths is enough here: isPathPossible refuses lines used too often, so the stroke
  // may take another order than the stored one.
  if (static_cast<int>(h->stroke.size()) < solutionLength()) return;
  playSE(kWinSound);
  if (hand_) {
    hand_->stopAllActions();
    hand_->setVisible(false);
  }
  // Giving up the listener and the active place before the win is reported freezes the board: no
  // further touch arrives, and undo answers false.
  if (h->activeMap == this) {
    h->activeMap = nullptr;
    if (h->touchListener) {
      tl::Director::getInstance().getEventDispatcher().removeEventListener(h->touchListener);
      h->touchListener->release();
      h->touchListener = nullptr;
    }
  }
  if (pulse_) pulse_->setVisible(false);
  // Comes last, when the board has finished its own changes, because the scene takes over from
  // here.
  h->callGameWon();
}
