#pragma once
// Text nodes. A label is drawn white and tinted by its node colour and opacity; anchor (0.5, 0.5). Its content
// size follows the text at once (setString, fonts, dimensions), so layouts can measure a label right after
// creating it.
//
//   auto* title = Label::createWithTTF("Options", "fonts/TitilliumWeb-Regular.ttf", 50);
//   auto* number = Label::createWithBMFont("bmfont1.fnt", "12");
//
// Line breaks: "\n", "\r", "\r\n" and "\n\r" each break once. Each line aligns inside the label's width; with a
// fixed height the block of lines aligns vertically inside it. A fixed width also wraps at spaces.
#include <string>

#include "engine/nodes/LabelLayout.h"
#include "engine/nodes/Node.h"

namespace tl {

class Label : public Node {
 public:
  // A TrueType label. `fontSize` is in design points; `fontFile` is an asset name ("fonts/asenine.ttf") or a
  // path to a font on disk. Zero dimensions: the label takes the size of its text. A missing font logs once and
  // gives an empty label that draws nothing.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  // How wide a word space is in the TrueType font `fontFile` at `fontSize`, as set between two letters; 0 when
  // the font is missing. For text made of separate labels side by side.
  static float spaceWidthWithTTF(const std::string& fontFile, float fontSize);
  // A bitmap-font label from an AngelCode text .fnt file (asset name); its page images come through the texture
  // cache. Characters the font lacks are skipped. `maxLineWidth` > 0 wraps at that width.
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f);

  bool init() override;

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text_; }

  // Zero for either side means "as large as the text".
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setHeight(float height) { setDimensions(dimensions_.width, height); }
  void setMaxLineWidth(float width) { setWidth(width); }

  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return vAlignment_; }
  void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
  void setAlignment(TextHAlignment h, TextVAlignment v);

  // The lines as laid out (after breaks and wrapping), in content space.
  const LabelLayout& getLayout() const { return layout_; }
  int getStringNumLines() const { return static_cast<int>(layout_.lines.size()); }
  // Distance between the tops of two lines, in design points (0 when the font is missing).
  float getLineHeight() const { return layout_.lineHeight; }

 protected:
  Label() = default;

  // Width of one line of text in design points.
  virtual float measureLine(const std::string& line) const = 0;
  // Line pitch in design points.
  virtual float fontLineHeight() const = 0;
  // The layout changed; drawn output made from the old one is stale.
  virtual void onLayoutChanged() {}

  // Recomputes the layout and the content size.
  void relayout();

 private:
  std::string text_;
  Size dimensions_;
  TextHAlignment hAlignment_ = TextHAlignment::LEFT;
  TextVAlignment vAlignment_ = TextVAlignment::TOP;
  LabelLayout layout_;
};

}  // namespace tl
