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
        case Right: x = img.width - 1 - depth; y = i; break;
        case Down: x = i; y = img.height - 1 - depth; break;
        case Left: x = depth; y = i; break;
        case Up: x = i; y = depth; break;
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

}  // namespace
}  // namespace artgen_test
