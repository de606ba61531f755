/*
 * Measures and draws text with glyph rectangles cut from a bitmap font's page images. Layout calls
 * measureLine() at once, but glyph placement waits for the first draw after a layout change, when
 * placeGlyphs() turns the laid-out lines into quads. draw() then sends one batch of triangles per
 * page, loading each page image when a glyph first needs it. The font must be set before any text,
 * because every layout measures with it.
 */
#include "engine/nodes/LabelBMFont.h"

#include "engine/nodes/LabelBMFontConfig.h"
#include "engine/platform/sdl/Renderer.h"
#include "engine/platform/sdl/Texture2D.h"
#include "engine/platform/sdl/TextureCache.h"

namespace tl {

LabelBMFont* LabelBMFont::create(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                                 float maxLineWidth) {
  auto* label = new LabelBMFont();
  return finishCreate(label, label->initWithBMFont(fntFile, text, hAlignment, maxLineWidth));
}

LabelBMFont::~LabelBMFont() {
  for (Texture2D*& page : pages_) safeRelease(page);
}

// A missing font does not make this fail: the label still exists, measures 0 and draws nothing.
bool LabelBMFont::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                                 float maxLineWidth) {
  if (!Label::init()) return false;
  fntFile_ = fntFile;
  font_ = BMFontConfig::load(fntFile);
  if (font_) {
    // Both vectors get one slot per font page, so a page id indexes them directly.
    pages_.assign(font_->getPages().size(), nullptr);
    pageTried_.assign(font_->getPages().size(), false);
  }
  setAlignment(hAlignment);
  setMaxLineWidth(maxLineWidth);
  setString(text);
  // The setters above return early when a value equals the default, as with an empty text, so this
  // call makes sure a layout with the font's line height exists.
  relayout();
  return true;
}

// Must advance exactly as placeGlyphs() does, or alignment and wrapping would not match what is
// drawn. Advances of 10 and 12 with a kerning of -1 give 21.
float LabelBMFont::measureLine(const std::string& line) const {
  if (!font_) return 0.0f;
  int width = 0;
  std::uint32_t previous = 0;
  bool hasPrevious = false;
  for (std::uint32_t cp : decodeUtf8(line)) {
    const BMFontGlyph* glyph = font_->getGlyph(cp);
    // A character the font lacks leaves the previous one in place, so kerning applies between its
    // two neighbours.
    if (!glyph) continue;
    if (hasPrevious) width += font_->getKerning(previous, cp);
    width += glyph->xAdvance;
    previous = cp;
    hasPrevious = true;
  }
  return static_cast<float>(width);
}

float LabelBMFont::fontLineHeight() const { return font_ ? static_cast<float>(font_->getLineHeight()) : 0.0f; }

void LabelBMFont::placeGlyphs() {
  glyphs_.clear();
  glyphsDirty_ = false;
  if (!font_) return;
  for (const LabelLine& line : getLayout().lines) {
    float pen = line.x;
    std::uint32_t previous = 0;
    bool hasPrevious = false;
    for (std::uint32_t cp : decodeUtf8(line.text)) {
      const BMFontGlyph* glyph = font_->getGlyph(cp);
      if (!glyph) continue;
      if (hasPrevious) pen += static_cast<float>(font_->getKerning(previous, cp));
      // Glyphs without an area, such as a space, get no quad but still move the pen.
      if (glyph->width > 0 && glyph->height > 0) {
        const float w = static_cast<float>(glyph->width), h = static_cast<float>(glyph->height);
        // Content space has y pointing up while yOffset counts down from the line's top. With a
        // top of 40, a yOffset of 5 and a height of 20, the quad spans y 15 to 35.
        const float top = line.top - static_cast<float>(glyph->yOffset);
        glyphs_.push_back({Rect(pen + static_cast<float>(glyph->xOffset), top - h, w, h),
                           Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y), w, h), glyph->page});
      }
      pen += static_cast<float>(glyph->xAdvance);
      previous = cp;
      hasPrevious = true;
    }
  }
}

Texture2D* LabelBMFont::pageTexture(int page) {
  // A glyph may name a page the font never declared; it gets no texture.
  if (page < 0 || static_cast<std::size_t>(page) >= pages_.size()) return nullptr;
  if (!pageTried_[page]) {
    // Set before loading, so a missing image is asked for once and not at every draw.
    pageTried_[page] = true;
    const std::string& name = font_->getPages()[page];
    if (!name.empty()) {
      if (Texture2D* texture = TextureCache::getInstance().addImage(name)) retainAssign(pages_[page], texture);
    }
  }
  return pages_[page];
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& transform, std::uint8_t opacity,
                       const Color3B& color) {
  if (opacity == 0 || !font_) return;
  if (glyphsDirty_) placeGlyphs();
  if (glyphs_.empty()) return;
  const Color4B tint(color, opacity);
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (std::size_t page = 0; page < pages_.size(); ++page) {
    Texture2D* texture = nullptr;
    vertices.clear();
    indices.clear();
    for (const PlacedGlyph& glyph : glyphs_) {
      if (glyph.page != static_cast<int>(page)) continue;
      // Without the page's image none of its glyphs can be drawn, so the whole page is left.
      if (!texture && !(texture = pageTexture(glyph.page))) break;
      const float tw = static_cast<float>(texture->getPixelsWide());
      const float th = static_cast<float>(texture->getPixelsHigh());
      // The image size is known only once the page is loaded, so the check belongs here. As placed
      // glyphs have a positive size, it also keeps a zero-sized texture from reaching the
      // divisions below.
      if (glyph.texRect.getMaxX() > tw || glyph.texRect.getMaxY() > th) continue;
      const float u0 = glyph.texRect.getMinX() / tw, u1 = glyph.texRect.getMaxX() / tw;
      const float v0 = glyph.texRect.getMinY() / th, v1 = glyph.texRect.getMaxY() / th;
      const Rect& q = glyph.quad;
      const int base = static_cast<int>(vertices.size());
      // Texture rows run downwards, so the quad's bottom edge takes the larger v.
      vertices.push_back({transform.apply(Vec2(q.getMinX(), q.getMinY())), tint, Vec2(u0, v1)});
      vertices.push_back({transform.apply(Vec2(q.getMaxX(), q.getMinY())), tint, Vec2(u1, v1)});
      vertices.push_back({transform.apply(Vec2(q.getMinX(), q.getMaxY())), tint, Vec2(u0, v0)});
      vertices.push_back({transform.apply(Vec2(q.getMaxX(), q.getMaxY())), tint, Vec2(u1, v0)});
      // Two triangles share the edge between corners 1 and 2. The second glyph has base 4 and adds
      // 4, 5, 6, 6, 5, 7.
      for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(base + k);
    }
    if (texture && !vertices.empty()) {
      renderer.drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                             static_cast<int>(indices.size()));
    }
  }
}

}  // namespace tl
