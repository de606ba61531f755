/*
 * Keeps a text label's layout in step with its text, box and alignment. Each setter stores a
 * changed value and calls relayout(), which asks the subclass for line widths and line pitch,
 * stores the resulting lines, updates the content size and then tells the subclass. The static
 * creators hand over to the TrueType or bitmap-font subclass.
 */
#include "engine/nodes/Label.h"

#include <algorithm>

#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"

namespace tl {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return LabelTTF::create(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
  return LabelBMFont::create(fntFile, text, hAlignment, maxLineWidth);
}

bool Label::init() {
  if (!Node::init()) return false;
  anchorPoint_ = Vec2(0.5f, 0.5f);
  return true;
}

void Label::setString(const std::string& text) {
  // An unchanged text returns early, so setting the same string every frame costs no new layout.
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setDimensions(float width, float height) {
  // Negative sides become 0, which means "as large as the text" for that side.
  const Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
  if (dimensions == dimensions_) return;
  dimensions_ = dimensions;
  relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == hAlignment_) return;
  hAlignment_ = alignment;
  relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
  if (alignment == vAlignment_) return;
  vAlignment_ = alignment;
  relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  setHorizontalAlignment(h);
  setVerticalAlignment(v);
}

// Calls the subclass's measureLine() and fontLineHeight(), so its font must be in place first. The
// hook runs last and therefore sees the new layout and content size.
void Label::relayout() {
  layout_ = layoutLabel(
      text_, [this](const std::string& line) { return measureLine(line); }, fontLineHeight(), dimensions_, hAlignment_,
      vAlignment_);
  setContentSize(layout_.size);
  onLayoutChanged();
}

float Label::spaceWidthWithTTF(const std::string& fontFile, float fontSize) {
  // Measured between two separate words, so that whatever a label leaves off at its ends counts too.
  Label* spaced = createWithTTF("n n", fontFile, fontSize);
  Label* word = createWithTTF("n", fontFile, fontSize);
  if (!spaced || !word) return 0.0f;
  // If "n n" measures 30 and "n" measures 12, the space is 30 - 2 * 12 = 6.
  return std::max(0.0f, spaced->getContentSize().width - 2 * word->getContentSize().width);
}

}  // namespace tl
