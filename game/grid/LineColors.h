#pragma once
// The colour of every sprite a tile draws, chosen by the sprite's tag (line segment, shadow, back, knot, overlay)
// from the active colour scheme, the line-colour table of the theme, the blocks colours and the tile's own colour
// tags. Pure: everything the rules read is passed in, so the whole table of rules can be checked without a board.
#include <array>

#include "engine/base/Color.h"
#include "game/data/ColorTables.h"

struct LineColorInput {
  // The game.
  int world = 0;
  bool lightsOn = true;
  const ColorScheme* scheme = nullptr;  // the active scheme; null reads the neutral scheme of the theme
  tl::Color3B blocksWall;               // blocks colour 2 of the active blocks theme
  unsigned launchSeed = 0;
  int mapID = 0;
  // The tile.
  int tileID = 0;
  std::array<int, 2> colorTags{2, 3};
  std::array<int, 2> tagColorIDs{2, 3};  // GameTile::getTagColorID(0) and (1)
  int endCode = -1;
  int overlayColor = 0;
};

tl::Color3B lineColorForTag(int tag, const LineColorInput& in);

// Each channel times percent / 100, integer part, capped at 255.
tl::Color3B scaleColor(const tl::Color3B& color, int percent);

// The one-line mode's own colours for colour ids 54..59; false for any other id.
bool oneLineColor(int id, tl::Color3B& out);

// Colour-connect pieces by family (tileID div 20): the second colour layer and the shadow.
tl::Color3B familyLayerColor(int family, bool lightsOn);
tl::Color3B familyShadowColor(int family, bool lightsOn);
