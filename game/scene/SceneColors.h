#pragma once
// The game scene's own colours: the button bar and badge per game type and theme, and the fixed colours of the
// dialogs and panels.
#include "engine/base/Color.h"
#include "game/data/GameType.h"

struct ButtonBarColors {
  tl::Color3B icon;       // backgrounds of the light, menu, restart, undo and back buttons
  tl::Color3B hint;       // background of the hint button
  tl::Color3B badge;      // the level badge
  tl::Color3B glyph;      // the icons on the buttons
  tl::Color3B hintGlyph;  // the icon on the hint button
  tl::Color3B playerLevel;
};

// A game type without a row of its own takes the plain loop row.
ButtonBarColors buttonBarColors(GameType gameType, int world, bool lightsOn);

// Colours of a dialog box by theme.
struct DialogColors {
  tl::Color3B title;
  tl::Color3B confirmLabel;
  tl::Color3B dismissLabel;
  tl::Color3B confirmButton;
  tl::Color3B dismissButton;
};
// A freshly built box.
DialogColors dialogBuildColors(bool lightsOn);
// A box recoloured after a theme switch (with lights off its button colours are the reverse of a new box's).
DialogColors dialogRecolorColors(bool lightsOn);

// Text that stands on a dialog's body (skip and rating texts).
inline tl::Color3B dialogBodyText(bool lightsOn) {
  return lightsOn ? tl::Color3B(197, 197, 197) : tl::Color3B(90, 90, 90);
}
