/*
 * Turns a text and a width-measuring function into positioned lines. layoutLabel drives the work:
 * splitLabelLines cuts the text at its breaks, wrapLabelLine cuts each of those lines to the wrap
 * width, and every piece is stored with its measured width. The label's size can depend on the
 * widest piece and on the number of pieces, so alignment has to wait for a second pass. No state
 * is kept between calls.
 */
#include "engine/nodes/LabelLayout.h"

#include <algorithm>

namespace tl {

std::vector<std::string> splitLabelLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') {
      current += c;
      continue;
    }
    // The other half of a pair belongs to the same break.
    const char partner = c == '\n' ? '\r' : '\n';
    // "a\r\nb" gives two lines, but "a\n\nb" gives three, because two equal characters are two
    // breaks.
    if (i + 1 < text.size() && text[i + 1] == partner) ++i;
    lines.push_back(std::move(current));
    current.clear();
  }
  lines.push_back(std::move(current));
  return lines;
}

std::vector<std::string> wrapLabelLine(const std::string& line, float maxWidth,
                                       const std::function<float(const std::string&)>& measure) {
  if (maxWidth <= 0.0f || line.empty() || measure(line) <= maxWidth) return {line};
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::size_t end = space == std::string::npos ? line.size() : space;
    // Neighbouring spaces yield empty words, so rejoining with single spaces restores the run: "a
    // b" is split into "a", "" and "b".
    words.push_back(line.substr(start, end - start));
    if (space == std::string::npos) break;
    start = space + 1;
  }
  std::vector<std::string> pieces;
  std::string current;
  // An empty current cannot stand for "no word yet": a line with a leading space has an empty
  // first word.
  bool hasWord = false;
  for (const std::string& word : words) {
    if (!hasWord) {
      current = word;
      hasWord = true;
      continue;
    }
    std::string candidate = current + " " + word;
    if (measure(candidate) <= maxWidth) {
      current = std::move(candidate);
    } else {
      pieces.push_back(std::move(current));
      current = word;
    }
  }
  pieces.push_back(std::move(current));
  return pieces;
}

LabelLayout layoutLabel(const std::string& text, const std::function<float(const std::string&)>& measure,
                        float lineHeight, const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
  LabelLayout layout;
  layout.lineHeight = std::max(0.0f, lineHeight);
  const float wrapWidth = std::max(0.0f, dimensions.width);
  float widest = 0.0f;
  for (const std::string& line : splitLabelLines(text)) {
    for (std::string& piece : wrapLabelLine(line, wrapWidth, measure)) {
      LabelLine out;
      out.width = piece.empty() ? 0.0f : std::max(0.0f, measure(piece));
      out.text = std::move(piece);
      widest = std::max(widest, out.width);
      layout.lines.push_back(std::move(out));
    }
  }
  const float blockHeight = layout.lineHeight * static_cast<float>(layout.lines.size());
  layout.size.width = dimensions.width > 0.0f ? dimensions.width : widest;
  layout.size.height = dimensions.height > 0.0f ? dimensions.height : blockHeight;

  // For height 100 and two lines of 20, the block's top is at 100 (TOP), 70 (CENTER, 30 free above
  // and below) or 40 (BOTTOM).
  float blockTop = layout.size.height;
  if (vAlignment == TextVAlignment::CENTER) blockTop = (layout.size.height + blockHeight) * 0.5f;
  if (vAlignment == TextVAlignment::BOTTOM) blockTop = blockHeight;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    LabelLine& line = layout.lines[i];
    // Negative when an unbreakable word exceeds a fixed width: 120 in 100 puts x at -10 centred
    // and -20 right-aligned.
    const float room = layout.size.width - line.width;
    line.x = hAlignment == TextHAlignment::LEFT ? 0.0f : hAlignment == TextHAlignment::CENTER ? room * 0.5f : room;
    line.top = blockTop - layout.lineHeight * static_cast<float>(i);
  }
  return layout;
}

}  // namespace tl
