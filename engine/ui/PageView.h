#pragma once
// A horizontal pager: pages side by side, one view wide each, scrolled by dragging and snapped to a page when the
// finger lifts (a quick flick turns to the next page in its direction even when dragged less than halfway).
// Dragging past the first or last page bounces back. When a drag ends on another page than the current one, the
// view reports a turn to its listeners; pages changed in code (setCurrentPageIndex, scrollToPage) are not
// reported. A disabled view ignores touches but can still be scrolled in code.
//
// The view's content size is its page size. Pages are any nodes; each keeps its own size and is placed with its
// lower-left corner at (index × page width, 0) of the content.
#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace tl {

class PageView : public ScrollView {
 public:
  enum class EventType { TURNING };
  using EventCallback = std::function<void(PageView* view, EventType type)>;

  // Seconds scrollToPage(index) takes.
  static constexpr float SCROLL_DURATION = 0.3f;
  // Release speed (points per second) that counts as a flick.
  static constexpr float FLICK_SPEED = 400.0f;

  static PageView* create();
  ~PageView() override;
  bool init() override;

  // The page size (and the view size).
  void setContentSize(const Size& size) override;

  void addPage(Node* page);
  void insertPage(Node* page, int index);
  void removePage(Node* page);
  void removePageAtIndex(int index);
  void removeAllPages();
  const std::vector<Node*>& getPages() const { return pages_; }
  Node* getPage(int index) const;
  int getPageCount() const { return static_cast<int>(pages_.size()); }

  int getCurrentPageIndex() const { return currentPage_; }
  // Shows the page at once.
  void setCurrentPageIndex(int index);
  // Scrolls to the page (it becomes current at once).
  void scrollToPage(int index) { scrollToPage(index, SCROLL_DURATION); }
  void scrollToPage(int index, float duration);

  void addEventListener(const EventCallback& callback);

  void setEnabled(bool enabled) { setTouchEnabled(enabled); }
  bool isEnabled() const { return isTouchEnabled(); }

 protected:
  PageView() = default;
  void onDragReleased(const Vec2& velocity) override;

 private:
  void layoutPages();
  int clampIndex(int index) const;
  Vec2 offsetForPage(int index) const;

  std::vector<Node*> pages_;  // retained; children of the container
  int currentPage_ = 0;
  std::vector<EventCallback> listeners_;
};

}  // namespace tl
