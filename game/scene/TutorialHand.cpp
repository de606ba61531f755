/*
 * Animates a pointing hand that acts out taps and drags. ensure() creates the hand, gesture()
 * turns world points into a looping action, and run() plays it after stopping the current one. A
 * gesture may also carry a faint copy of a piece, a tagged child shown only while the hand is
 * pressed. Most calls do nothing until the hand exists.
 */
#include "game/scene/TutorialHand.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace {

// The fingertip of the hand picture.
const tl::Vec2 kFingertip(0.35465115f, 0.8805970f);

constexpr float kStepSeconds = 0.5f;
constexpr float kRestSeconds = 1.0f;

// Pressing shows the carried copy (when the gesture carries one), releasing hides it.
void setPressed(tl::Sprite* hand, bool pressed, bool carry) {
  hand->setSpriteFrame(pressed ? TutorialHand::kPressedFrame : TutorialHand::kReleasedFrame);
  if (!carry) return;
  if (tl::Node* copy = hand->getChildByTag(TutorialHand::kCarriedTag)) copy->setVisible(pressed);
}

}  // namespace

tl::Sprite* TutorialHand::ensure(tl::Node* parent, const tl::Vec2& centre) {
  // Later calls return the existing hand and ignore both arguments.
  if (hand_) return hand_;
  hand_ = tl::Sprite::createWithSpriteFrameName(kReleasedFrame);
  hand_->setAnchorPoint(kFingertip);
  hand_->setPosition(centre);
  parent->addChild(hand_, kZ, kTag);
  return hand_;
}

void TutorialHand::stop() {
  if (!hand_) return;
  hand_->stopAllActions();
  // An action can be cut off mid-press, so the released frame is restored and any carried copy
  // hidden.
  setPressed(hand_, false, true);
}

void TutorialHand::setVisible(bool visible) {
  if (hand_) hand_->setVisible(visible);
}

bool TutorialHand::isPressed() const {
  const tl::SpriteFrame* pressed = tl::SpriteFrameCache::getInstance().getSpriteFrameByName(kPressedFrame);
  // Compares frame pointers, so it depends on the hand showing the very object the cache holds.
  return hand_ && pressed && hand_->getSpriteFrame() == pressed;
}

void TutorialHand::runBlink() {
  if (!hand_) return;
  tl::Sprite* hand = hand_;
  run(tl::RepeatForever::create(tl::Sequence::create({
      tl::CallFunc::create([hand] { hand->setSpriteFrame(kReleasedFrame); }),
      tl::DelayTime::create(kRestSeconds),
      tl::CallFunc::create([hand] { hand->setSpriteFrame(kPressedFrame); }),
      tl::DelayTime::create(kRestSeconds),
  })));
}

void TutorialHand::placeAt(const tl::Vec2& world) {
  if (hand_) hand_->setPosition(toParent(world));
}

// Call after ensure(): the hand and the converted points are captured now, so a parent that moves
// later needs a new gesture. Three points loop in 4 seconds: 1 to place and press, 1 for two
// moves, 0.5 before release, 0.5 back and 1 of rest.
tl::Action* TutorialHand::gesture(const std::vector<tl::Vec2>& worldPoints, bool carry) const {
  tl::Sprite* hand = hand_;
  const auto press = tl::CallFunc::create([hand, carry] { setPressed(hand, true, carry); });
  const auto release = tl::CallFunc::create([hand, carry] { setPressed(hand, false, carry); });
  if (worldPoints.empty()) {
    // Without points the hand is hidden, yet its frame still alternates each second. The path
    // below has no Show, so setVisible(true) is needed to bring the hand back.
    return tl::RepeatForever::create(
        tl::Sequence::create({tl::Hide::create(), press, tl::DelayTime::create(kRestSeconds), release,
                              tl::DelayTime::create(kRestSeconds)}));
  }
  const tl::Vec2 first = toParent(worldPoints.front());
  std::vector<tl::FiniteTimeAction*> steps = {tl::Place::create(first), tl::DelayTime::create(kStepSeconds), press,
                                              tl::DelayTime::create(kStepSeconds)};
  for (std::size_t i = 1; i < worldPoints.size(); ++i) {
    steps.push_back(tl::MoveTo::create(kStepSeconds, toParent(worldPoints[i])));
  }
  steps.push_back(tl::DelayTime::create(kStepSeconds));
  steps.push_back(release);
  steps.push_back(tl::MoveTo::create(kStepSeconds, first));
  steps.push_back(tl::DelayTime::create(kRestSeconds));
  return tl::RepeatForever::create(tl::Sequence::create(steps));
}

void TutorialHand::run(tl::Action* action) {
  if (!hand_ || !action) return;
  stop();
  hand_->runAction(action);
}

void TutorialHand::setCarried(tl::Sprite* copy) {
  // Clearing first keeps a single child under the tag; a null copy therefore just removes the old
  // one.
  removeCarried();
  if (!hand_ || !copy) return;
  copy->setFlippedY(true);
  copy->setAnchorPoint(tl::Vec2(0.5f, 0.0f));
  copy->setOpacity(100);
  copy->setVisible(false);
  // The picture is already at board size; the hand is scaled by the camera zoom, so its child undoes that, or the
  // copy would land smaller than the cells it shows the piece going to.
  const float handScale = hand_->getScale();
  // Read once, so set the hand's scale before this call: at 0.5 the copy gets 2, a net size of 1.
  if (handScale > 0.0f) copy->setScale(1.0f / handScale);
  const tl::Size& size = hand_->getContentSize();
  // Child positions count from the hand's corner, so the anchor fraction is turned into points: a
  // 200 by 100 hand gives about (71, 88).
  copy->setPosition(tl::Vec2(size.width * kFingertip.x, size.height * kFingertip.y));
  hand_->addChild(copy, -1, kCarriedTag);
}

void TutorialHand::removeCarried() {
  if (hand_) hand_->removeChildByTag(kCarriedTag);
}

tl::Vec2 TutorialHand::toParent(const tl::Vec2& world) const {
  const tl::Node* parent = hand_ ? hand_->getParent() : nullptr;
  return parent ? parent->convertToNodeSpace(world) : world;
}
