/*
 * Lays pages side by side in the scroll view's container, each slot as wide as the view, so page i
 * shows at offset -i * width. Changes to the size or the pages run layoutPages first, and a resize
 * or removal then puts the offset back on currentPage_. Releasing a drag picks the page to settle
 * on, animates there and tells the listeners if it changed.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"

namespace tl {

namespace {
// Snapping takes between these times, in proportion to the distance left.
constexpr float kMinSnapDuration = 0.1f;
constexpr float kMaxSnapDuration = 0.25f;
}  // namespace

PageView* PageView::create() {
  auto* view = new PageView();
  return finishCreate(view, view->init());
}

PageView::~PageView() {
  for (Node* page : pages_) page->release();
}

bool PageView::init() {
  if (!ScrollView::initWithViewSize(Director::getInstance().getVisibleSize())) return false;
  setDirection(Direction::HORIZONTAL);
  layoutPages();
  return true;
}

void PageView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  setViewSize(size);
  layoutPages();
  // Offsets scale with the width: page 2 sits at -600 when the view is 300 wide and at -800 when
  // it is 400, so the old offset would show parts of two pages.
  if (getContainer()) setContentOffset(offsetForPage(currentPage_), false);
}

int PageView::clampIndex(int index) const {
  // Without pages the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (pages_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
}

Vec2 PageView::offsetForPage(int index) const {
  return Vec2(-getViewSize().width * static_cast<float>(clampIndex(index)), 0.0f);
}

void PageView::layoutPages() {
  Node* container = getContainer();
  if (!container) return;
  const Size view = getViewSize();
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Node* page = pages_[i];
    Vec2 corner(view.width * static_cast<float>(i), 0.0f);
    // Positions place the anchor, not the corner: with width 300 and an anchor 150 points in, page
    // 1 goes to x = 450 so its left edge is at 300.
    if (!page->isIgnoreAnchorPointForPosition()) corner += page->getAnchorPointInPoints();
    page->setPosition(corner);
  }
  container->setContentSize(
      Size(view.width * static_cast<float>(std::max<std::size_t>(1, pages_.size())), view.height));
}

void PageView::addPage(Node* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Node* page, int index) {
  if (!page || page->getParent()) return;
  index = std::clamp(index, 0, getPageCount());
  // The list holds its own reference besides the container's; removal and the destructor give it
  // back.
  page->retain();
  pages_.insert(pages_.begin() + index, page);
  getContainer()->addChild(page);
  layoutPages();
}

void PageView::removePage(Node* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it != pages_.end()) removePageAtIndex(static_cast<int>(it - pages_.begin()));
}

void PageView::removePageAtIndex(int index) {
  if (index < 0 || index >= getPageCount()) return;
  Node* page = pages_[index];
  pages_.erase(pages_.begin() + index);
  page->removeFromParent();
  // Comes last because it may be the final reference.
  page->release();
  layoutPages();
  // Removing the last of 3 pages while it is showing turns index 2 into 1.
  currentPage_ = clampIndex(currentPage_);
  setContentOffset(offsetForPage(currentPage_), false);
}

void PageView::removeAllPages() {
  while (!pages_.empty()) removePageAtIndex(getPageCount() - 1);
  currentPage_ = 0;
}

Node* PageView::getPage(int index) const { return index >= 0 && index < getPageCount() ? pages_[index] : nullptr; }

// Jumps without telling the listeners; only a drag that turns the page does.
void PageView::setCurrentPageIndex(int index) {
  currentPage_ = clampIndex(index);
  setContentOffset(offsetForPage(currentPage_), false);
}

void PageView::scrollToPage(int index, float duration) {
  currentPage_ = clampIndex(index);
  animateOffsetTo(offsetForPage(currentPage_), duration);
}

void PageView::addEventListener(const EventCallback& callback) {
  if (callback) listeners_.push_back(callback);
}

void PageView::onDragReleased(const Vec2& velocity) {
  const float width = getViewSize().width;
  if (pages_.empty() || width <= 0.0f) {
    relocateContainer(true);
    return;
  }
  const float position = -getContentOffset().x / width;  // in pages
  // At width 400 and offset -520 the position is 1.3: a slow release settles on 1, a fast flick
  // left on 2. The 1e-3 slack absorbs rounding, so a flick left from 2.0004 stays on 2 rather than
  // going to 3.
  int target = static_cast<int>(std::lround(position));
  // The finger moving left brings the next page in.
  if (velocity.x <= -FLICK_SPEED) target = static_cast<int>(std::ceil(position - 1e-3f));
  if (velocity.x >= FLICK_SPEED) target = static_cast<int>(std::floor(position + 1e-3f));
  target = clampIndex(target);
  const float distance = std::fabs(static_cast<float>(target) - position);
  // From 1.3 to page 2 this gives 0.25 * 0.7 = 0.175 s; back to page 1 would be 0.075 s and is
  // raised to 0.1.
  const float duration = std::clamp(kMaxSnapDuration * distance, kMinSnapDuration, kMaxSnapDuration);
  // Compared before currentPage_ is overwritten; snapping back to the same page notifies nobody.
  const bool turned = target != currentPage_;
  currentPage_ = target;
  animateOffsetTo(offsetForPage(target), duration);
  if (!turned) return;
  retain();  // a listener may remove the view
  // Copied because a callback may add a listener, which could reallocate the vector during the
  // loop.
  const std::vector<EventCallback> listeners = listeners_;
  for (const EventCallback& callback : listeners) callback(this, EventType::TURNING);
  release();
}

}  // namespace tl
