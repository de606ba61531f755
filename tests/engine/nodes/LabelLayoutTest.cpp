/*
 * Checks the text layout functions as plain calculations, with no window or font: a made-up
 * measure gives each character 10 points, so each expected position can be worked out by hand. The
 * tests go from splitting at line breaks, through wrapping one line, to the full layout, which
 * gives each line an x from the left and a top measured upwards from the bottom of the box.
 */
#include <gtest/gtest.h>

#include "engine/nodes/LabelLayout.h"

using namespace tl;

namespace {
// Every character is 10 points wide.
float tenPerChar(const std::string& text) { return 10.0f * static_cast<float>(text.size()); }
}  // namespace

TEST(LabelLayout, EachKindOfLineBreakBreaksOnce) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n\r\n\rb", {"a", "", "b"}},  // two line-feed + carriage-return pairs
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},  // a pair, then a lone line feed
      {"end\n", {"end", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitLabelLines(c.text), c.lines) << "text: " << c.text;
}

TEST(LabelLayout, WrappingBreaksAtSpacesAndKeepsLongWordsWhole) {
  // "aa bb" measures exactly 50 points and stays on one line, so the limit itself still fits; the
  // space at the break is dropped.
  EXPECT_EQ(wrapLabelLine("aa bb cc", 50, tenPerChar), (std::vector<std::string>{"aa bb", "cc"}));
  // A width of 0 means no limit, not a line too narrow for anything.
  EXPECT_EQ(wrapLabelLine("aa bb cc", 0, tenPerChar), (std::vector<std::string>{"aa bb cc"}));
  EXPECT_EQ(wrapLabelLine("abcdefgh ij", 30, tenPerChar), (std::vector<std::string>{"abcdefgh", "ij"}));
}

TEST(LabelLayout, LinesAlignInsideTheWidthAndTheBlockInsideTheHeight) {
  // Widest line 40 points; three lines of 20 points.
  const std::string text = "abcd\nab\na";
  // An empty Size lets the text set its own box: 40 wide for "abcd" and 60 high for three lines.
  // "ab" is 20 wide, so right alignment starts it at 40 - 20 = 20.
  const LabelLayout loose = layoutLabel(text, tenPerChar, 20, Size(), TextHAlignment::RIGHT, TextVAlignment::TOP);
  EXPECT_EQ(loose.size, Size(40, 60));
  ASSERT_EQ(loose.lines.size(), 3u);
  EXPECT_FLOAT_EQ(loose.lines[1].x, 20);
  EXPECT_FLOAT_EQ(loose.lines[0].top, 60);
  EXPECT_FLOAT_EQ(loose.lines[2].top, 20);

  struct Case {
    TextHAlignment h;
    TextVAlignment v;
    float secondLineX;
    float firstLineTop;
  };
  // The 20-point second line has 80 points to spare in a width of 100, giving x 0, 40 or 80. The
  // 60-point block has 40 to spare in height, so its top is at 100, 80 or 60.
  const Case cases[] = {
      {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 100},
      {TextHAlignment::CENTER, TextVAlignment::CENTER, 40, 80},
      {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 80, 60},
  };
  for (const Case& c : cases) {
    const LabelLayout fixed = layoutLabel(text, tenPerChar, 20, Size(100, 100), c.h, c.v);
    EXPECT_EQ(fixed.size, Size(100, 100));
    EXPECT_FLOAT_EQ(fixed.lines[1].x, c.secondLineX);
    EXPECT_FLOAT_EQ(fixed.lines[0].top, c.firstLineTop);
  }
}

TEST(LabelLayout, AFixedWidthWrapsAndAnEmptyTextHasNoSize) {
  const LabelLayout wrapped =
      layoutLabel("aa bb cc", tenPerChar, 20, Size(50, 0), TextHAlignment::CENTER, TextVAlignment::TOP);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_EQ(wrapped.size, Size(50, 40));
  // "cc" is 20 points wide in a box of 50, so centring starts it at (50 - 20) / 2 = 15. The height
  // of 0 grew to two lines of 20.
  EXPECT_FLOAT_EQ(wrapped.lines[1].x, 15);
  EXPECT_EQ(layoutLabel("", tenPerChar, 20, Size(), TextHAlignment::LEFT, TextVAlignment::TOP).size, Size(0, 0));
}
