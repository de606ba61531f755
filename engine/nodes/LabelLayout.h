#pragma once
// Where the lines of a label go: line breaks, word wrapping and alignment, independent of how glyphs are drawn.
// Positions are in the label's content space (design points, origin bottom-left, y up).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace tl {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct LabelLine {
  std::string text;
  float width = 0.0f;  // measured width
  float x = 0.0f;      // left edge after alignment
  float top = 0.0f;    // upper edge of the line's slot
};

struct LabelLayout {
  std::vector<LabelLine> lines;
  Size size;  // the label's content size
  float lineHeight = 0.0f;
};

// Splits at line breaks. "\n", "\r", "\r\n" and "\n\r" each break once, so texts written with either pair come
// out the same. An empty text has no lines; a trailing break adds an empty last line.
std::vector<std::string> splitLabelLines(const std::string& text);

// Breaks `line` at spaces so that each piece measures at most `maxWidth` (a word longer than that stays whole on
// its own line). `maxWidth` <= 0 leaves the line as it is.
std::vector<std::string> wrapLabelLine(const std::string& line, float maxWidth,
                                       const std::function<float(const std::string&)>& measure);

// Lays the text out. Without dimensions the label is as wide as its widest line and as high as its lines; a
// dimension above zero fixes that side (a fixed width also wraps). Lines align horizontally inside the width and
// the block of lines aligns vertically inside the height.
LabelLayout layoutLabel(const std::string& text, const std::function<float(const std::string&)>& measure,
                        float lineHeight, const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

}  // namespace tl
