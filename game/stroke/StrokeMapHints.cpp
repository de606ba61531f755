// Taking lines back (undo, reset), hints that lay and lock a third of the solution, the level-end jump of the
// dots, and the tutorial hand that walks the player through the stored stroke.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"
#include "game/stroke/StrokeTile.h"

namespace {

StrokeMapHelper* helper() { return StrokeMapHelper::getInstance(); }

bool inTutorial() { return helper()->tutorialStep >= 0; }

// The maps of the Beginner world on which the hand shows the stroke.
constexpr const char* kTutorialMaps[] = {"1", "2", "11", "31"};

}  // namespace

// Counts the points from the start that agree with the stored solution and stops at the first
// difference: solution A B C D with stroke A B D gives 2.
int StrokeMap::matchingPrefix() const {
  const std::vector<tl::Vec2>& stroke = helper()->stroke;
  std::size_t p = 0;
  while (p < stroke.size() && p < dots_.size() && stroke[p] == dots_[p]->point) ++p;
  return static_cast<int>(p);
}

void StrokeMap::removeLastStrokePoint() {
  StrokeMapHelper* h = helper();
  if (h->stroke.empty()) return;
  // addLine tags a line with the stroke size before its end point is added, so with 4 points the
  // last line carries tag 3. The tag and the dot are both worked out while the point is still in
  // the stroke.
  removeChildByTag(makeLineTag(static_cast<int>(h->stroke.size()) - 1));
  setDotConnected(false, h->stroke.back());
  h->stroke.pop_back();
}

bool StrokeMap::undo() {
  StrokeMapHelper* h = helper();
  if (h->activeMap != this || h->stroke.empty()) return false;
  h->lastEffectTag = -1;
  bool removed = false;
  if (static_cast<int>(h->stroke.size()) > h->lockedPoints) {
    // In step with the stroke, tutorialStep equals its size: with 3 points drawn the next one to
    // reach is index 3. Losing a point therefore moves the step back by one.
    if (inTutorial() && h->tutorialStep == static_cast<int>(h->stroke.size())) --h->tutorialStep;
    removeLastStrokePoint();
    removed = true;
    if (h->stroke.size() == 1 && h->lockedPoints < 1) {
      // A lone first point is no stroke: it goes too.
      if (inTutorial() && h->tutorialStep == 1) h->tutorialStep = 0;
      removeLastStrokePoint();
    }
  }
  if (inTutorial()) {
    h->tutorialResync = false;
    updateTutorialFinger();
  }
  placePulseAtEnd();
  // Only hinted lines left: nothing was taken back, so the caller may leave the level instead.
  return removed;
}

void StrokeMap::resetMap() {
  StrokeMapHelper* h = helper();
  h->lastEffectTag = -1;
  while (static_cast<int>(h->stroke.size()) > h->lockedPoints) removeLastStrokePoint();
  if (inTutorial()) {
    h->tutorialResync = false;
    h->tutorialStep = 0;
    updateTutorialFinger();
  }
  placePulseAtEnd();
}

// Solution points still to be laid, not the hints the player owns: a solution of 10 with 4
// matching points gives 6.
int StrokeMap::aviableHints() const {
  if (inTutorial()) return 0;
  return solutionLength() - matchingPrefix();
}

bool StrokeMap::giveHint() {
  StrokeMapHelper* h = helper();
  if (inTutorial() || dots_.empty()) return false;
  GameDB* db = GameDB::hasInstance() ? GameDB::getInstance() : nullptr;
  if (!db || db->hints <= 0) return false;
  // Points after the matching part are taken back first, so the hint continues a correct stroke.
  // Points laid by earlier hints came from the solution and stay.
  const int p = matchingPrefix();
  while (static_cast<int>(h->stroke.size()) > p) removeLastStrokePoint();
  h->bandLength = 0.0f;
  const int n = solutionLength();
  // About a third of the solution, cut to what is left: n = 10 gives 3, but with 8 points matching
  // only 2 are laid. n = 1 rounds to 0 and costs no hint.
  const int a = static_cast<int>(std::lround(static_cast<double>(n) / 3.0));
  const int lay = std::min(a, n - p);
  if (lay <= 0) return false;
  h->lockedPoints = 9999;  // the laid lines get hint marks
  // The starting point is not counted in lay: an empty stroke on a 10-point map gets 1 + 3 = 4
  // points, and lockedPoints ends at 4.
  if (h->stroke.empty()) {
    h->stroke.push_back(dots_.front()->point);
    setDotConnected(true, dots_.front()->point);
  }
  for (int i = 0; i < lay && static_cast<int>(h->stroke.size()) < n; ++i) {
    StrokeTile* next = dots_[h->stroke.size()];
    // The line comes before the push, because addLine takes its tag and its count of earlier uses
    // from the stroke as it was.
    addLine(findTileForCoor(h->stroke.back()), next);
    h->stroke.push_back(next->point);
    setDotConnected(true, next->point);
  }
  h->lockedPoints = static_cast<int>(h->stroke.size());
  db->setHints(db->hints - 1);
  if (pulse_) {
    pulse_->setVisible(!h->stroke.empty());
    placePulseAtEnd();
  }
  h->lastEffectTag = -1;
  checkWinCondition();
  return true;
}

void StrokeMap::runLvlEndAnimation(const std::function<void()>& callback) {
  const std::vector<tl::Vec2> stroke = helper()->stroke;
  // Long strokes jump faster: 5 points keep the 0.2 s step, 25 points get 1.25 / 25 = 0.05 s.
  const float step = stroke.empty() ? 0.2f : std::min(0.2f, 1.25f / static_cast<float>(stroke.size()));
  for (const tl::Vec2& point : stroke) {
    tl::Node* dot = getDot(point);
    // Everything is stopped before the first jump starts. The second loop can then take a running
    // action as the sign that a dot the stroke passes twice already has its jump.
    if (tl::Node* centre = dot ? dot->getChildByTag(kDotCentreTag) : nullptr) centre->stopAllActions();
  }
  int c = 0;
  for (const tl::Vec2& point : stroke) {
    tl::Node* dot = getDot(point);
    tl::Node* centre = dot ? dot->getChildByTag(kDotCentreTag) : nullptr;
    if (!centre || centre->getNumberOfRunningActions() > 0) continue;
    showConnectEffect(point, step * static_cast<float>(c) + 0.2f, 1.0f);
    centre->runAction(
        tl::Sequence::create({tl::DelayTime::create(step * static_cast<float>(c)),
                              tl::JumpBy::create(0.2f, {0.0f, 0.0f}, centre->getContentSize().height, 1)}));
    ++c;
  }
  // With 5 jumps the last one ends at 4 * 0.2 + 0.2 = 1.0 s and the callback comes at 1.2 s.
  runAction(
      tl::Sequence::create({tl::DelayTime::create(static_cast<float>(c + 1) * 0.2f), tl::CallFunc::create(callback)}));
}

void StrokeMap::checkForTutorial() {
  StrokeMapHelper* h = helper();
  // Cleared before the early returns, because the helper is shared and would carry the previous
  // board's step over to a map without tutorial.
  h->tutorialStep = -1;
  h->tutorialResync = false;
  if (StrokeDB::getInstance()->activeWorldIndex != 0) return;
  if (std::find(std::begin(kTutorialMaps), std::end(kTutorialMaps), name) == std::end(kTutorialMaps)) return;
  h->tutorialStep = 0;
  tl::Sprite* hand = tl::Sprite::createWithSpriteFrameName("tHand.png");
  hand->setAnchorPoint({0.35465115f, 0.880597f});
  addChild(hand, kTutorialHandZ, kTutorialHandTag);
  hand_ = hand;
  updateTutorialFinger();
}

void StrokeMap::updateTutorialFinger() {
  const StrokeMapHelper* h = helper();
  // Steps 0 and 1 both show the way from dot 0 to dot 1; step 3 shows dot 2 to dot 3. At least two
  // dots are needed for that, and past the end of the solution the hand is left as it is.
  if (!hand_ || h->tutorialStep < 0 || h->tutorialStep >= solutionLength() || dots_.size() < 2) return;
  hand_->stopAllActions();
  const std::size_t step = static_cast<std::size_t>(h->tutorialStep);
  const tl::Vec2 from = positionOf(dots_[step == 0 ? 0 : step - 1]->point);
  const tl::Vec2 to = positionOf(dots_[step == 0 ? 1 : step]->point);
  auto* hand = static_cast<tl::Sprite*>(hand_);
  hand->setPosition(from);
  hand->runAction(tl::RepeatForever::create(tl::Sequence::create({
      tl::CallFunc::create([hand] { hand->setSpriteFrame("tHand2.png"); }),
      tl::DelayTime::create(0.25f),
      tl::MoveTo::create(1.0f, to),
      tl::DelayTime::create(0.35f),
      tl::CallFunc::create([hand] { hand->setSpriteFrame("tHand.png"); }),
      tl::MoveTo::create(0.6f, from),
      tl::DelayTime::create(0.25f),
  })));
}
