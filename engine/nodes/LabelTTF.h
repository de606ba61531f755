#pragma once
// A TrueType label (create it through Label::createWithTTF). Text is measured with the font at its design size,
// so layouts do not depend on the window, and drawn from a texture rendered at the window's pixel density, so it
// stays sharp at any window size. The texture is kept until the text, font, size, dimensions, alignment or the
// pixel density change.
#include <string>

#include "engine/nodes/Label.h"

namespace tl {

class Texture2D;

class LabelTTF : public Label {
 public:
  static LabelTTF* create(const std::string& text, const std::string& fontFile, float fontSize,
                          const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                          TextVAlignment vAlignment = TextVAlignment::TOP);
  ~LabelTTF() override;

  bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                   TextHAlignment hAlignment, TextVAlignment vAlignment);

  void setFontFile(const std::string& fontFile);
  const std::string& getFontFile() const { return fontFile_; }
  // Design points.
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // False when the font could not be found or opened (the label then draws nothing).
  bool hasFont() const { return hasFont_; }

  // The rendered text, made on first draw; null before, for an empty text or without a font.
  Texture2D* getTexture() const { return texture_; }

  void draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity, const Color3B& color) override;

 protected:
  LabelTTF() = default;
  float measureLine(const std::string& line) const override;
  float fontLineHeight() const override;
  void onLayoutChanged() override;

 private:
  void reopenFont();
  void renderTexture(float pixelScale);

  std::string fontFile_;
  float fontSize_ = 12.0f;
  bool hasFont_ = false;
  Texture2D* texture_ = nullptr;
  float texturePixelScale_ = 0.0f;  // pixels per point the texture was rendered at; 0 = stale
  // The font opens at whole pixel sizes, so the rendered text may run a little wider than its measured layout;
  // it is drawn this much smaller (at most 1), so that what shows is as wide as the content size says and text
  // set piece by piece keeps its word spaces.
  float drawScale_ = 1.0f;
};

}  // namespace tl
