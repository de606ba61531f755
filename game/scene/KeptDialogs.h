#pragma once
// The three dialogs the game scene builds once and keeps hidden until asked: "Use Hint?" (with the hint icon
// and count), "No Hints Left" and "Reset?". An owned helper of the scene: it builds them onto the scene, hides
// them for a new level, places them above or beside the drag tray and recolours them for the theme.
#include <functional>

#include "engine/base/Geometry.h"

namespace tl {
class Label;
class Node;
class Sprite;
}  // namespace tl

class KeptDialogs {
 public:
  struct Actions {
    std::function<void()> useHint;      // "Yes" on "Use Hint?"
    std::function<void()> keepHint;     // "No" on "Use Hint?"
    std::function<void()> noHintsBack;  // "Back" on "No Hints Left"
    std::function<void()> reset;        // "Yes" on "Reset?"
    std::function<void()> keepPlaying;  // "No" on "Reset?"
  };

  // Builds the three dialogs, hidden, onto `parent` at z 5.
  void build(tl::Node* parent, const tl::Size& visible, bool lightsOn, const Actions& actions);
  // Hides all three (a new level starts with none open).
  void reset();
  // The hint dialogs sit a little higher while the drag tray is shown.
  void placeForTray(bool trayShown, const tl::Size& visible);
  void recolor(bool lightsOn);
  // Shows the player's hint count ("5 left") next to the icon, the pair centred.
  void showHintCount(int hints);
  // Whether the use-hint or the no-hints dialog is open (the board waits).
  bool hintDialogOpen() const;

  tl::Node* useHint() const { return useHint_; }
  tl::Node* noHints() const { return noHints_; }
  tl::Node* restart() const { return restart_; }
  tl::Sprite* hintIcon() const { return hintIcon_; }
  tl::Label* hintCountLabel() const { return hintCount_; }

 private:
  tl::Node* useHint_ = nullptr;
  tl::Node* noHints_ = nullptr;
  tl::Node* restart_ = nullptr;
  tl::Sprite* hintIcon_ = nullptr;
  tl::Label* hintCount_ = nullptr;
};
