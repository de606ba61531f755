#include "game/scene/SceneText.h"

#include <algorithm>

#include "engine/nodes/Label.h"

float wordGap(const std::string& font, float size, float least) {
  tl::Label* spaced = tl::Label::createWithTTF("a a", font, size);
  tl::Label* tight = tl::Label::createWithTTF("aa", font, size);
  const float space = spaced->getContentSize().width - tight->getContentSize().width;
  return std::max(least, space);
}
