/*
 * Lets the game scene drive the title menu through plain nodes: the adapter forwards creation,
 * lookup and clearing to TitleMenu's static methods, and casts a node it is handed back before
 * calling into it.
 */
#include "game/menus/TitleMenuRegistration.h"

#include "game/menus/TitleMenu.h"
#include "game/scene/TitleMenuSeam.h"

namespace {

class TitleMenuBehindSeam : public TitleMenuSeam {
 public:
  tl::Node* createMenu() override { return TitleMenu::create(); }
  tl::Node* sharedMenu() override { return TitleMenu::getSharedInstance(); }
  void showMapMenu(tl::Node* menu) override {
    if (auto* title = dynamic_cast<TitleMenu*>(menu)) title->showMapMenu();
  }
  bool backButtonUsed(tl::Node* menu) override {
    // A null node, or one of another class, answers false.
    auto* title = dynamic_cast<TitleMenu*>(menu);
    return title && title->backButtonUsed();
  }
  void clearSharedMenu() override { TitleMenu::clearSharedInstance(); }
};

}  // namespace

void registerTitleMenu() {
  // Lives for the whole process; the seam only points at it.
  static TitleMenuBehindSeam seam;
  TitleMenuSeam::install(&seam);
}
