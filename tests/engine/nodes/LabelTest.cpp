/*
 * Tests both kinds of label, TrueType and bitmap font, together with the parser for bitmap font
 * descriptions and the UTF-8 decoder. Measuring and drawing are checked apart: a label has its
 * content size as soon as it is created or given a string, while a TrueType label gets its texture
 * only when a frame is drawn with it in view. That is why the tests step the app before they look
 * at a texture. Damaged input, such as missing fonts, bad glyph records or malformed bytes, has to
 * end in a warning, an omission or a replacement character.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelBMFontConfig.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/sdl/Texture2D.h"
#include "tests/engine/nodes/NodesTestSupport.h"
#include "tests/engine/platform/LogCapture.h"

using namespace tl;
using tl::test::kDigitsFont;
using tl::test::kTestFont;

namespace {

class LabelTest : public test::NodeTest {
 protected:
  Label* add(Label* label, const Vec2& position) {
    label->setPosition(position);
    scene->addChild(label);
    return label;
  }
};

// The same label measured and rendered in windows of two sizes.
struct Measured {
  Size contentSize;
  int texturePixelsWide = 0;
  float contentScale = 0;
};

// Starts an app of its own for each window size, so the two measurements share no window. The
// frame is stepped before the texture is read, because the texture is made by drawing; a label
// without one reports 0 pixels.
Measured measureIn(int width, int height) {
  test::HeadlessApp::Options options;
  options.width = width;
  options.height = height;
  test::HeadlessApp app(options);
  Scene* scene = Scene::create();
  app.runScene(scene);
  auto* label = static_cast<LabelTTF*>(Label::createWithTTF("Sharp text", kTestFont, 60));
  scene->addChild(label);
  app.step(1);
  Measured m;
  m.contentSize = label->getContentSize();
  m.texturePixelsWide = label->getTexture() ? label->getTexture()->getPixelsWide() : 0;
  // Window pixels per design point, for a design height of 1706: about 0.56 at 960 pixels and 1.13
  // at 1920.
  m.contentScale = height / 1706.0f;
  return m;
}

}  // namespace

TEST(LabelTTFSizes, LayoutIsTheSameInEveryWindowAndTheTextureMatchesItsPixels) {
  const Measured small = measureIn(540, 960);
  const Measured large = measureIn(1080, 1920);
  // The content size is in design points, so the window must not affect it; otherwise a layout
  // would shift from one screen to another.
  EXPECT_EQ(small.contentSize, large.contentSize);
  EXPECT_GT(small.contentSize.width, 200.0f);
  // Rendered at the size it is shown at: one texture pixel per window pixel, give or take the hinting.
  EXPECT_NEAR(small.texturePixelsWide, small.contentSize.width * small.contentScale, 6.0f);
  EXPECT_NEAR(large.texturePixelsWide, large.contentSize.width * large.contentScale, 6.0f);
}

TEST_F(LabelTest, ATrueTypeLabelIsMeasuredAtOnceAndEveryLineBreakCountsOnce) {
  Label* one = Label::createWithTTF("Hello", kTestFont, 40);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->getAnchorPoint(), Vec2(0.5f, 0.5f));
  const Size single = one->getContentSize();
  EXPECT_GT(single.width, 60.0f);
  EXPECT_FLOAT_EQ(single.height, one->getLineHeight());
  EXPECT_NEAR(single.height, 47.0f, 5.0f);  // a 40-point font's line

  Label* larger = Label::createWithTTF("Hello", kTestFont, 80);
  // Twice the font size gives twice the width only roughly, as glyph widths are rounded at each
  // size.
  EXPECT_NEAR(larger->getContentSize().width, 2.0f * single.width, 4.0f);

  // Each two-character break must count as one. If it counted as two, there would be an empty line
  // between and the height would be three lines instead of two.
  for (const char* text : {"Hello\nHello", "Hello\r\nHello", "Hello\n\rHello"}) {
    Label* two = Label::createWithTTF(text, kTestFont, 40);
    EXPECT_EQ(two->getStringNumLines(), 2) << text;
    EXPECT_EQ(two->getContentSize(), Size(single.width, 2.0f * single.height)) << text;
  }
  one->setString("Hello, world");
  EXPECT_GT(one->getContentSize().width, single.width);
}

TEST_F(LabelTest, ATrueTypeLabelDrawsInItsNodeColourAndKeepsItsTextureUntilTheTextChanges) {
  // A full block glyph covers its middle completely.
  auto* label = static_cast<LabelTTF*>(add(Label::createWithTTF("\u2588\u2588", kTestFont, 120), Vec2(480, 853)));
  label->setColor(Color3B(255, 0, 0));
  app.step(1);
  EXPECT_EQ(pixelAt(Vec2(480, 853)), Color4B(255, 0, 0, 255));
  Texture2D* rendered = label->getTexture();
  ASSERT_NE(rendered, nullptr);
  const int renderedWidth = rendered->getPixelsWide();
  rendered->setPath("first rendering");  // a texture made anew would not carry this

  // Neither a new colour nor setting the same string again may cost a new rendering. The blue
  // pixel shows that the colour is applied when drawing, and the path written above shows that the
  // texture is still the same one.
  label->setColor(Color3B(0, 0, 255));
  label->setString("\u2588\u2588");
  app.step(1);
  EXPECT_EQ(pixelAt(Vec2(480, 853)), Color4B(0, 0, 255, 255));
  EXPECT_EQ(label->getTexture()->getPath(), "first rendering");

  label->setString("\u2588");
  app.step(1);
  // The shorter text needs a new texture, which carries no path and is narrower than the first.
  EXPECT_EQ(label->getTexture()->getPath(), "");
  EXPECT_LT(label->getTexture()->getPixelsWide(), renderedWidth);
  label->setOpacity(0);
  EXPECT_EQ(pixelAt(Vec2(480, 853)), Color4B(0, 0, 0, 255));
}

TEST_F(LabelTest, AMissingFontWarnsOnceAndTheLabelStaysEmpty) {
  // Two labels ask for the same missing file, but one warning is expected. The fixture clears the
  // font cache before each test, so an earlier test cannot have used up the report.
  app.expectWarning("missing font fonts/not-there.ttf");
  Label* first = add(Label::createWithTTF("Loading...", "fonts/not-there.ttf", 90), Vec2(480, 853));
  Label* second = add(Label::createWithTTF("Again", "fonts/not-there.ttf", 90), Vec2(480, 853));
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(static_cast<LabelTTF*>(first)->hasFont());
  EXPECT_EQ(first->getContentSize(), Size(0, 0));
  // A label without a font must also accept a new string and be drawn without failing.
  first->setString("still nothing");
  app.step(2);
  EXPECT_EQ(pixelAt(Vec2(480, 853)), Color4B(0, 0, 0, 255));
}

TEST_F(LabelTest, ABitmapLabelAddsAdvancesAndKerningAndSkipsWhatTheFontLacks) {
  assets.writeDigitsPage();
  // The digits 1 and 2 advance 22 points each. "12" is 22 + 22 - 4 = 40, and "21" stays at 44
  // because kerning depends on the order. "1x2" is also 40: the unknown character is skipped and
  // the pair is still kerned across it. In "1 2" the space is a real glyph, so the sum is 22 + 10
  // + 22 = 54 with no kerning.
  struct Case {
    const char* text;
    float width;
  };
  // clang-format off
  const Case cases[] = {
      {"1", 22}, {"21", 44}, {"12", 40},   // the pair 1-2 is kerned by -4
      {"1x2", 40},                          // x is not in the font
      {"1 2", 54},                          // a space advances 10
      {"C", 0},                             // its line in the file is broken
      {"\xff" "1", 22},                     // a malformed byte is skipped too
  };
  // clang-format on
  for (const Case& c : cases) {
    Label* label = Label::createWithBMFont(kDigitsFont, c.text);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.text;
  }
  // The first line is 22 points wide and the second 44, so centring starts the first at (44 - 22)
  // / 2 = 11. The break counts once, which makes two lines of 36 points.
  Label* lines = Label::createWithBMFont(kDigitsFont, "1\n\r22", TextHAlignment::CENTER);
  EXPECT_EQ(lines->getContentSize(), Size(44, 72));
  EXPECT_FLOAT_EQ(lines->getLayout().lines[0].x, 11);
}

TEST_F(LabelTest, ABitmapLabelDrawsItsGlyphsTintedAndLeavesOutGlyphsOffThePage) {
  assets.writeDigitsPage();
  // "#" is a solid cell; "B" lies partly outside the page image; "D" names a page that does not exist.
  Label* solid = add(Label::createWithBMFont(kDigitsFont, "#"), Vec2(300, 853));
  // The enlargement leaves wide margins around the sampled points, so a rounding of one pixel
  // cannot change a result.
  solid->setScale(4);
  solid->setColor(Color3B(0, 255, 0));
  Label* broken = add(Label::createWithBMFont(kDigitsFont, "BD"), Vec2(700, 853));
  broken->setScale(4);
  app.step(1);
  // The glyph hangs 3 points below the line's top and 1 point right of the pen, so its middle (11, 18) is the
  // label's anchor.
  EXPECT_EQ(pixelAt(Vec2(300, 853)), Color4B(0, 255, 0, 255));
  // The glyph is 20 points wide, so at scale 4 it ends 40 points from its middle; 48 points away
  // there must be background.
  EXPECT_EQ(pixelAt(Vec2(300 + 12 * 4, 853)), Color4B(0, 0, 0, 255));
  EXPECT_EQ(pixelAt(Vec2(700, 853)), Color4B(0, 0, 0, 255));
  // Glyphs that cannot be drawn still take up their advances, 44 points together, so the text
  // around them would keep its place.
  EXPECT_FLOAT_EQ(broken->getContentSize().width, 44);
}

TEST_F(LabelTest, AMissingOrDamagedBitmapFontWarnsOnceAndGivesAnEmptyLabel) {
  app.expectWarning("missing bitmap font nothing.fnt");
  Label* missing = Label::createWithBMFont("nothing.fnt", "12");
  // The second request for the same missing font must stay silent, as only one warning is
  // expected.
  Label::createWithBMFont("nothing.fnt", "12");
  EXPECT_EQ(missing->getContentSize(), Size(0, 0));

  // The character record is sound, but without a common line there is no line height to lay text
  // out with, so the whole font is refused.
  assets.writeText("damaged.fnt", "info face=\"x\"\nchar id=48 x=0 y=0 width=5 height=5 xadvance=6 page=0\n");
  app.expectWarning("unusable bitmap font damaged.fnt: no common line");
  EXPECT_FALSE(static_cast<LabelBMFont*>(Label::createWithBMFont("damaged.fnt", "0"))->hasFont());
  app.step(1);
}

TEST(BMFontConfigParse, DamagedTextIsRefusedOrTrimmedNeverTrusted) {
  const std::string common = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n";
  const std::string glyph = "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0\n";
  EXPECT_FALSE(BMFontConfig::parse("", ""));
  EXPECT_FALSE(BMFontConfig::parse(common, ""));  // no characters
  // The glyph line is valid here; the unreadable start stands where the common line should be, and
  // that alone is enough to refuse the text.
  EXPECT_FALSE(BMFontConfig::parse(std::string("\x01\x02=\"", 4) + glyph, ""));

  // Capturing has to begin before the parse, or the message about the refused page would be
  // missed.
  test::LogCapture log;
  const auto pages = BMFontConfig::parse(common + "page id=0 file=\"../outside.png\"\npage id=1 file=\"p 1.png\"\n" +
                                             "page id=99999 file=\"far.png\"\n" + glyph,
                                         "fonts/");
  ASSERT_TRUE(pages);
  ASSERT_EQ(log.messages().size(), 1u) << "the refused page is named";
  EXPECT_NE(log.messages()[0].find("../outside.png"), std::string::npos);
  // The refused page keeps its slot as an empty name, so page 1 is still found at index 1. The
  // entry with id 99999 is dropped and does not stretch the list, and the single message shows
  // that this happens without a warning.
  ASSERT_EQ(pages->getPages().size(), 2u);
  EXPECT_EQ(pages->getPages()[0], "");  // a page outside the asset folders is not used
  // The quoted name keeps its space, and the folder passed to the parser is put in front.
  EXPECT_EQ(pages->getPages()[1], "fonts/p 1.png");

  const auto trimmed = BMFontConfig::parse(
      common + glyph + "char id=66 x=0 y=0 width=99999999999 height=8 xadvance=9 page=0\n" +
          "char id=-3 x=0 y=0 width=8 height=8 xadvance=9 page=0\nkerning first=65 second=65 amount=abc\n",
      "");
  ASSERT_TRUE(trimmed);
  // Only the glyph with id 65 survives: the record with the oversized width and the one with the
  // negative id are dropped singly, without refusing the font. The kerning amount that is not a
  // number counts as 0.
  EXPECT_EQ(trimmed->getGlyphCount(), 1u);
  EXPECT_EQ(trimmed->getLineHeight(), 20);
  EXPECT_EQ(trimmed->getKerning(65, 65), 0);
}

// Malformed UTF-8 becomes U+FFFD: what the bytes say must be a character, in its shortest form.
TEST(DecodeUtf8, MalformedSequencesBecomeReplacementCharacters) {
  constexpr std::uint32_t R = 0xFFFD;
  // A complete but forbidden sequence gives one replacement for all its bytes: C0 AF would decode
  // to 2F, ED A0 80 to D800 and F4 90 80 80 to 110000. A sequence cut short gives one per byte, so
  // E2 82 yields two. The lone 80 is written as a separate literal from the "A" after it, because
  // a hex escape would otherwise take the A as another digit.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::uint32_t> want;
  } cases[] = {
      {"ascii and two to four bytes", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82", {0x41, 0xE9, 0x20AC, 0x1F642}},
      {"largest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R}},
      {"overlong slash", "\xC0\xAF", {R}},
      {"overlong three bytes", "\xE0\x80\xAF", {R}},
      {"overlong four bytes", "\xF0\x82\x82\xAC", {R}},
      {"surrogate", "\xED\xA0\x80", {R}},
      {"cut short", "\xE2\x82", {R, R}},
      {"lone continuation",
       "\x80"
       "A",
       {R, 0x41}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.want) << c.name;
}

TEST(LabelTTFSizes, DrawnNoWiderThanTheContentWhereTheFontRoundsToWholePixels) {
  // At 540 x 960 a 36.44-point font is measured at 36 points and drawn at 21 pixels (37.3 points): unchecked,
  // the text would run past its measured end and into a piece of text set after it.
  test::HeadlessApp app;
  Scene* scene = Scene::create();
  app.runScene(scene);
  // Twenty full blocks in a row make a solid strip whose last inked pixel marks the drawn end. The
  // difference between 36 and 37.3 points, nearly 4 percent, adds up over the row until it is easy
  // to see.
  std::string blocks;
  for (int i = 0; i < 20; ++i) blocks += "\u2588";
  Label* label = Label::createWithTTF(blocks, kTestFont, 36.44f);
  // With the anchor at the left edge the text starts at x 100, so its measured end is simply 100
  // plus the content width.
  label->setAnchorPoint(Vec2(0, 0.5f));
  label->setPosition(100, 853);
  label->setColor(Color3B(255, 0, 0));
  scene->addChild(label);
  app.step(1);
  const FrameImage frame = app.capture();
  const Vec2 row = app.designToPixel(Vec2(100, 853));
  int lastInk = -1;
  for (int x = 0; x < frame.width; ++x) {
    if (frame.pixel(x, static_cast<int>(row.y)).r > 128) lastInk = x;
  }
  const float end = app.designToPixel(Vec2(100 + label->getContentSize().width, 853)).x;
  // Guards the next check: had nothing been drawn, lastInk would still be -1 and would pass as not
  // too wide.
  EXPECT_GT(lastInk, static_cast<int>(row.x) + 100);
  EXPECT_LE(lastInk, end + 1.0f) << "content ends at pixel " << end;
}

TEST_F(LabelTest, ATrueTypeLabelOutsideTheWindowIsRenderedOnlyOnceItCanShow) {
  auto* label = static_cast<LabelTTF*>(add(Label::createWithTTF("\u2588\u2588", kTestFont, 120), Vec2(-2000, 853)));
  label->setColor(Color3B(255, 0, 0));
  app.step(1);
  EXPECT_EQ(label->getTexture(), nullptr) << "nothing of it could show";
  // Just over the left edge, most of it outside: it is drawn.
  label->setPosition(Vec2(-label->getContentSize().width / 2 + 20, 853));
  app.step(1);
  ASSERT_NE(label->getTexture(), nullptr);
  // The label is anchored at its middle, so the position above puts its right edge at x 20, and x
  // 5 is on the visible strip.
  EXPECT_EQ(pixelAt(Vec2(5, 853)), Color4B(255, 0, 0, 255));
}
