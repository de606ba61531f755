/*
 * Raises the caller's minimum gap to the font's measured space width.
 */
#include "game/scene/SceneText.h"

#include <algorithm>

#include "engine/nodes/Label.h"

float wordGap(const std::string& font, float size, float least) {
  return std::max(least, tl::Label::spaceWidthWithTTF(font, size));
}
