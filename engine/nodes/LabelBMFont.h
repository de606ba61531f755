#pragma once
// A bitmap-font label (create it through Label::createWithBMFont): glyph rectangles of the font's page images,
// one batch of quads per page. Glyphs that do not lie wholly inside their page image are not drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"

namespace tl {

class BMFontConfig;
class Texture2D;

class LabelBMFont : public Label {
 public:
  static LabelBMFont* create(const std::string& fntFile, const std::string& text,
                             TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f);
  ~LabelBMFont() override;

  bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                      float maxLineWidth);

  const std::string& getFntFile() const { return fntFile_; }
  // False when the .fnt file was missing or unusable (the label then draws nothing).
  bool hasFont() const { return font_ != nullptr; }

  void draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color) override;

 protected:
  LabelBMFont() = default;
  float measureLine(const std::string& line) const override;
  float fontLineHeight() const override;
  void onLayoutChanged() override { glyphsDirty_ = true; }

 private:
  struct PlacedGlyph {
    Rect quad;     // content space
    Rect texRect;  // page pixels, top-left origin
    int page;
  };
  void placeGlyphs();
  Texture2D* pageTexture(int page);

  std::string fntFile_;
  std::shared_ptr<const BMFontConfig> font_;
  std::vector<PlacedGlyph> glyphs_;
  bool glyphsDirty_ = true;
  std::vector<Texture2D*> pages_;  // retained; null until loaded or when missing
  std::vector<bool> pageTried_;
};

}  // namespace tl
