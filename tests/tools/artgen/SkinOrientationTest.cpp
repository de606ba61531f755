// Every skin's pieces, turned the way the board turns them, must touch exactly the cell edges their shape has
// ports on, centred on each side and equally wide, or neighbouring tiles would not join.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/artgen/SheetReader.h"

namespace artgen_test {
namespace {

enum Side { Right = 0, Down = 1, Left = 2, Up = 3 };
const char* kSideNames[] = {"right", "down", "left", "up"};

// The skin table of the tile renderer: pieces 0, 1, 2 of the plain and the border set, and the extra turn the
// renderer adds to each piece (skin row 7 adds 0, 90, 90; rows 8 and 9, which share the drag frames, add 0, 0, 90;
// the rest nothing).
struct SkinRow {
  std::string plain[3];
  std::string border[3];
  int extraTurn[3];
};

const std::vector<SkinRow>& skinTable() {
  // clang-format off
  static const std::vector<SkinRow> rows = {
      {{"t45degree1.png", "t45degree2.png", "t45degree3.png"},
       {"t45degreeBorder1.png", "t45degreeBorder2.png", "t45degreeBorder3.png"}, {0, 0, 0}},
      {{"t90degree1.png", "t90degree2.png", "t90degree3.png"},
       {"t90degreeBorder1.png", "t90degreeBorder2.png", "t90degreeBorder3.png"}, {0, 0, 0}},
      {{"t90rails1.png", "t90rails2.png", "t90rails3.png"},
       {"t90railsBorder1.png", "t90railsBorder2.png", "t90railsBorder3.png"}, {0, 0, 0}},
      {{"tLoops1.png", "tLoops2.png", "tLoops3.png"},
       {"tLoopsBorder1.png", "tLoopsBorder2.png", "tLoopsBorder3.png"}, {0, 0, 0}},
      {{"tLoopsRails1.png", "tLoopsRails2.png", "tLoopsRails3.png"},
       {"tLoopsRailsBorder1.png", "tLoopsRailsBorder2.png", "tLoopsRailsBorder3.png"}, {0, 0, 0}},
      {{"tPipes1.png", "tPipes2.png", "tPipes3.png"},
       {"tPipesBorder1.png", "tPipesBorder2.png", "tPipesBorder3.png"}, {0, 0, 0}},
      {{"tThinEdges1.png", "tThinEdges2.png", "tThinEdges3.png"},
       {"tThinEdgesBorder1.png", "tThinEdgesBorder2.png", "tThinEdgesBorder3.png"}, {0, 0, 0}},
      {{"slideThePipe1.png", "slideThePipe2.png", "slideThePipe3.png"},
       {"slideThePipe1.png", "slideThePipe2.png", "slideThePipe3.png"}, {0, 90, 90}},
      {{"dragMode1.png", "dragMode2.png", "dragMode4.png"},
       {"dragMode1.png", "dragMode2.png", "dragMode4.png"}, {0, 0, 90}},
      {{"dragMode1.png", "dragMode2.png", "dragMode4.png"},
       {"dragMode1.png", "dragMode2.png", "dragMode4.png"}, {0, 0, 90}},
      {{"flow1.png", "flow2.png", "flow3.png"}, {"flow1.png", "flow2.png", "flow3.png"}, {0, 0, 0}},
      {{"onelinePath2.png", "onelinePath3.png", "onelinePath1.png"},
       {"onelinePath2.png", "onelinePath3.png", "onelinePath1.png"}, {0, 0, 0}},
      {{"onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition0.png"},
       {"onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition0.png"}, {0, 0, 0}},
      {{"onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition1.png"},
       {"onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition1.png"}, {0, 0, 0}},
      {{"onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition1.png"},
       {"onelinePathAddition2.png", "onelinePathAddition3.png", "onelinePathAddition1.png"}, {0, 0, 0}},
      {{"flow1_1.png", "flow2_1.png", "flow3_1.png"}, {"flow1_1.png", "flow2_1.png", "flow3_1.png"}, {0, 0, 0}},
      {{"flow1_2.png", "flow2_2.png", "flow3_2.png"}, {"flow1_2.png", "flow2_2.png", "flow3_2.png"}, {0, 0, 0}},
  };
  // clang-format on
  return rows;
}

// Where a picture's line meets one side: the opaque run in the outermost three pixels along that side.
struct EdgeSpan {
  bool touched = false;
  int first = 0, last = 0;
  int width() const { return last - first + 1; }
};

EdgeSpan spanOnSide(const Image& img, Side side) {
  EdgeSpan span;
  const int len = (side == Right || side == Left) ? img.height : img.width;
  for (int i = 0; i < len; ++i) {
    for (int depth = 0; depth < 3; ++depth) {
      int x = 0, y = 0;
      switch (side) {
        case Right:
          x = img.width - 1 - depth;
          y = i;
          break;
        case Down:
          x = i;
          y = img.height - 1 - depth;
          break;
        case Left:
          x = depth;
          y = i;
          break;
        case Up:
          x = i;
          y = depth;
          break;
      }
      if (img.alpha(x, y) >= 128) {
        if (!span.touched) span.first = i;
        span.touched = true;
        span.last = i;
        break;
      }
    }
  }
  return span;
}

std::set<int> touchedSides(const Image& img) {
  std::set<int> sides;
  for (int s = 0; s < 4; ++s) {
    if (spanOnSide(img, static_cast<Side>(s)).touched) sides.insert(s);
  }
  return sides;
}

std::string describe(const std::set<int>& sides) {
  std::string out;
  for (int s : sides) out += std::string(out.empty() ? "" : " ") + kSideNames[s];
  return out.empty() ? "none" : out;
}

// The piece as the board shows it unturned: the frame turned by the renderer's extra turn.
Image boardPiece(const SkinRow& row, bool border, int piece) {
  const std::string& name = border ? row.border[piece] : row.plain[piece];
  auto img = frameImage(name);
  EXPECT_TRUE(img.has_value()) << name << " is in no sheet";
  if (!img) return {};
  return rotateClockwise(*img, row.extraTurn[piece] / 90);
}

const std::set<int> kPieceSides[3] = {{Right, Left}, {Down, Left}, {Down}};

TEST(SkinOrientation, EachPieceTouchesItsSidesAfterTheRenderersTurn) {
  const auto& rows = skinTable();
  for (size_t skin = 0; skin < rows.size(); ++skin) {
    for (bool border : {false, true}) {
      for (int piece = 0; piece < 3; ++piece) {
        Image img = boardPiece(rows[skin], border, piece);
        if (img.argb.empty()) continue;
        EXPECT_EQ(describe(touchedSides(img)), describe(kPieceSides[piece]))
            << "skin " << skin << (border ? " border" : " plain") << " piece " << piece << " ("
            << (border ? rows[skin].border[piece] : rows[skin].plain[piece]) << ")";
      }
    }
  }
}

TEST(SkinOrientation, LinesMeetTheEdgesCentredAndEquallyWideWithinASkin) {
  const auto& rows = skinTable();
  for (size_t skin = 0; skin < rows.size(); ++skin) {
    for (bool border : {false, true}) {
      std::vector<int> widths;
      for (int piece = 0; piece < 3; ++piece) {
        Image img = boardPiece(rows[skin], border, piece);
        if (img.argb.empty()) continue;
        for (int side : kPieceSides[piece]) {
          EdgeSpan span = spanOnSide(img, static_cast<Side>(side));
          if (border && piece == 1 && rows[skin].border[1] != rows[skin].plain[1]) {
            // The border corner is only an outline on the inner side of the bend (see the three-way below): it
            // runs beside the plain line's end, close to it but not over it.
            EdgeSpan plain = spanOnSide(boardPiece(rows[skin], false, 1), static_cast<Side>(side));
            const int gap = span.first > plain.last ? span.first - plain.last - 1 : plain.first - span.last - 1;
            EXPECT_TRUE(gap >= -1 && gap <= 8) << "skin " << skin << ": the border corner is " << gap
                                               << " pixels from the line's end on the " << kSideNames[side] << " side";
            continue;
          }
          const int len = (side == Right || side == Left) ? img.height : img.width;
          EXPECT_LE(std::abs(span.first + span.last - (len - 1)), 2)
              << "skin " << skin << " piece " << piece << " is off-centre on the " << kSideNames[side] << " side";
          widths.push_back(span.width());
        }
      }
      if (widths.empty()) continue;
      auto [lo, hi] = std::minmax_element(widths.begin(), widths.end());
      EXPECT_LE(*hi - *lo, 2) << "skin " << skin << (border ? " border" : " plain")
                              << ": the pieces meet the edges with different widths";
    }
  }
}

// Whole tiles composed the way the renderer lays pieces out, compared with the shape's ports (the port table of
// the pipe modes). This catches a piece that is right on its own but turned the wrong way in a composition.
struct ShapeLayout {
  int shape;
  std::vector<std::pair<int, int>> pieces;  // (piece, angle)
  std::set<int> ports;
};

const std::vector<ShapeLayout> kShapes = {
    {0, {{2, 0}}, {Down}},
    {1, {{0, 0}}, {Right, Left}},
    {2, {{0, 0}, {1, 180}}, {Right, Left, Up}},
    {3, {{0, 0}, {1, 90}}, {Right, Left, Up}},
    {5, {{0, 0}, {1, 90}, {1, 270}}, {Right, Down, Left, Up}},
    {8, {{1, 0}}, {Down, Left}},
    {9, {{1, 0}, {1, 180}}, {Right, Down, Left, Up}},
    {10, {{1, 0}, {1, 90}}, {Down, Left, Up}},
    {13, {{0, 0}, {0, 90}}, {Right, Down, Left, Up}},
    {14, {{0, 90}, {0, 0}}, {Right, Down, Left, Up}},
};

Image overlay(const std::vector<Image>& layers) {
  Image out = layers.front();
  for (size_t i = 1; i < layers.size(); ++i) {
    for (size_t p = 0; p < out.argb.size(); ++p) {
      if ((layers[i].argb[p] >> 24) > (out.argb[p] >> 24)) out.argb[p] = layers[i].argb[p];
    }
  }
  return out;
}

TEST(SkinOrientation, ComposedShapesOpenOnTheirPorts) {
  const auto& rows = skinTable();
  for (size_t skin = 0; skin < rows.size(); ++skin) {
    for (const auto& shape : kShapes) {
      std::vector<Image> layers;
      bool skip = false;
      for (auto [piece, angle] : shape.pieces) {
        Image img = boardPiece(rows[skin], false, piece);
        if (img.argb.empty()) skip = true;
        layers.push_back(rotateClockwise(img, angle / 90));
      }
      if (skip) continue;
      for (int dir = 0; dir < 4; ++dir) {
        std::set<int> expected;
        for (int s : shape.ports) expected.insert((s + dir) % 4);
        EXPECT_EQ(describe(touchedSides(rotateClockwise(overlay(layers), dir))), describe(expected))
            << "skin " << skin << " shape " << shape.shape << " at dir " << dir;
      }
    }
  }
}

// Without tile shadows the renderer lays a border-set piece, painted in the board's background colour, between the
// plain pieces of a three-way (shape 10: corner at 0, border corner at 90, corner at 90) and of a crossing (shape
// 14: straight at 90, border straight at 0, straight at 0). Composing them in that order, each pixel keeps how much
// of it shows the line and how much the background.
struct Paint {
  double line = 0, background = 0;
};

struct Layer {
  Image image;
  bool background;
};

std::vector<Paint> paintOver(const std::vector<Layer>& layers) {
  std::vector<Paint> out(layers.front().image.argb.size());
  for (const auto& layer : layers) {
    for (size_t p = 0; p < out.size(); ++p) {
      const double a = (layer.image.argb[p] >> 24) / 255.0;
      out[p].line = (layer.background ? 0 : a) + (1 - a) * out[p].line;
      out[p].background = (layer.background ? a : 0) + (1 - a) * out[p].background;
    }
  }
  return out;
}

bool anyPieceMissing(const std::vector<Layer>& layers) {
  return std::any_of(layers.begin(), layers.end(), [](const Layer& l) { return l.image.argb.empty(); });
}

TEST(SkinOrientation, ThreeWayWithoutShadowsShowsNoBackgroundOnItsLines) {
  const auto& rows = skinTable();
  for (size_t skin = 0; skin < rows.size(); ++skin) {
    const Image first = boardPiece(rows[skin], false, 1);
    const Image second = rotateClockwise(boardPiece(rows[skin], false, 1), 1);
    const std::vector<Layer> layers = {
        {first, false}, {rotateClockwise(boardPiece(rows[skin], true, 1), 1), true}, {second, false}};
    if (anyPieceMissing(layers)) continue;
    const auto paint = paintOver(layers);
    // A skin without a border set lays its plain corner twice, so the anti-aliased edge of the second corner
    // lets a trace of background through onto the first; a border set of its own should not even do that.
    const double allowed = rows[skin].border[1] != rows[skin].plain[1] ? 0.1 : 0.5;
    int cut = 0, firstX = 0, firstY = 0;
    for (int y = 0; y < first.height; ++y) {
      for (int x = 0; x < first.width; ++x) {
        const bool onLine = std::max(first.alpha(x, y), second.alpha(x, y)) >= 230;
        if (!onLine || paint[static_cast<size_t>(y) * first.width + x].background <= allowed) continue;
        if (cut++ == 0) firstX = x, firstY = y;
      }
    }
    EXPECT_EQ(cut, 0) << "skin " << skin << " (" << rows[skin].border[1] << "): " << cut
                      << " line pixels of the three-way show some background, the first at (" << firstX << ", "
                      << firstY << ")";
  }
}

TEST(SkinOrientation, CrossingWithoutShadowsCutsTheLowerLineEitherSideOfTheUpperOne) {
  const auto& rows = skinTable();
  for (size_t skin = 0; skin < rows.size(); ++skin) {
    if (rows[skin].border[0] == rows[skin].plain[0]) continue;  // no border set: the lines simply overlap
    const Image lower = rotateClockwise(boardPiece(rows[skin], false, 0), 1);
    const Image upper = boardPiece(rows[skin], false, 0);
    const std::vector<Layer> layers = {{lower, false}, {boardPiece(rows[skin], true, 0), true}, {upper, false}};
    if (anyPieceMissing(layers)) continue;
    const auto paint = paintOver(layers);
    // A column through the lower line: its solid pixel on the top edge nearest the middle (beside the gap of a
    // railed skin).
    int column = -1;
    for (int x = 0; x < lower.width; ++x) {
      if (lower.alpha(x, 0) == 255 &&
          (column < 0 || std::abs(2 * x - lower.width) < std::abs(2 * column - lower.width)))
        column = x;
    }
    ASSERT_GE(column, 0) << "skin " << skin << ": the lower line does not reach the top edge";
    const auto at = [&](int y) { return paint[static_cast<size_t>(y) * lower.width + column]; };
    for (bool fromTop : {true, false}) {
      const int edge = fromTop ? 0 : lower.height - 1, step = fromTop ? 1 : -1;
      EXPECT_GT(at(edge).line, 0.5) << "skin " << skin << ": the lower line is hidden at the cell edge";
      bool gap = false;
      for (int y = edge; y != lower.height / 2 && upper.alpha(column, y) < 128; y += step) {
        gap = gap || at(y).background > 0.5;
      }
      EXPECT_TRUE(gap) << "skin " << skin << ": no background gap in the lower line " << (fromTop ? "above" : "below")
                       << " the upper one (column " << column << ")";
    }
  }
}

}  // namespace
}  // namespace artgen_test
