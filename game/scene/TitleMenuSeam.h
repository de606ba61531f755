#pragma once
// How the game scene lays the title menu over itself without knowing its class (the menus sit above the scene):
// the menus' folder registers the seam at start-up (registerTitleMenu, called by the application init hook).
// With none registered the scene has no title menu to open, and goes on as it does when one cannot be built.
namespace tl {
class Node;
}

class TitleMenuSeam {
 public:
  virtual ~TitleMenuSeam() = default;

  // The shared title menu, built when there is none (auto-released); null when it cannot be built.
  virtual tl::Node* createMenu() = 0;
  // The shared title menu, or null.
  virtual tl::Node* sharedMenu() = 0;
  // Opens the level grid of the menu's mode once the menu has entered the scene.
  virtual void showMapMenu(tl::Node* menu) = 0;
  // The back key on the menu: true when the menu took it.
  virtual bool backButtonUsed(tl::Node* menu) = 0;
  // Forgets the shared menu (the scene that showed it is going away).
  virtual void clearSharedMenu() = 0;

  // The registered seam, or null.
  static TitleMenuSeam* current();
  // Registers `seam` (not owned; it must outlive its use) and answers the one it replaces; null unregisters.
  static TitleMenuSeam* install(TitleMenuSeam* seam);
};
