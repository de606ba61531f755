// The one-stroke level syntax and the normalisation every loaded figure goes through.
#include <gtest/gtest.h>

#include "game/stroke/StrokeFigure.h"

namespace {

// Checks the level text parser, the writer and the figure normalisation as plain functions on
// integer data, without an app or a scene. Tables pair an input with the path and arrows expected
// from it, and the case text or name is printed on failure. The small helper turns a braced list
// into a vector, so that paths can be written inline in nested table rows.
std::vector<StrokePoint> pts(std::initializer_list<StrokePoint> list) { return list; }

TEST(StrokeLevelText, ReadsPointsAndArrowsAndIgnoresWhatBreaksTheOrder) {
  struct Case {
    const char* text;
    std::vector<StrokePoint> path;
    std::vector<StrokeArrow> arrows;
  };
  // In the second case x3 opens a point, z gives way to y so that 4 becomes its row, the 9 after q
  // is lost, and x5 keeps row 0 because no row follows it.
  const Case cases[] = {
      {"x0y0x1y0x1y1a0b0c1d0", pts({{0, 0}, {1, 0}, {1, 1}}), {{{0, 0}, {1, 0}}}},
      // Keys without digits replace each other; unknown keys carry nothing; digits before any key are dropped.
      {"7x3zy4q9x5", pts({{3, 4}, {5, 0}}), {}},
      {"x2q7y", pts({{2, 0}}), {}},
      // Rows and arrow ends before their starting key have nowhere to go.
      {"y3b1c2d2x1y1", pts({{1, 1}}), {}},
      // A digit run that would overflow is clamped.
      {"x99999999999999999999y1", pts({{kStrokeValueLimit, 1}}), {}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    const StrokeFigure figure = parseStrokeLevel(c.text);
    EXPECT_EQ(figure.path, c.path) << c.text;
    EXPECT_EQ(figure.arrows, c.arrows) << c.text;
  }
}

TEST(StrokeLevelText, WrittenFiguresReadBackUnchanged) {
  // The arrows are not in path order, so a writer that sorted them would fail here.
  const StrokeFigure figure{pts({{0, 0}, {3, 0}, {3, 2}, {0, 0}}), {{{3, 0}, {3, 2}}, {{0, 0}, {3, 0}}}};
  const StrokeFigure back = parseStrokeLevel(writeStrokeLevel(figure));
  EXPECT_EQ(back.path, figure.path);
  EXPECT_EQ(back.arrows, figure.arrows);
}

TEST(StrokeAutoFix, CollapsesReversalsAndInsertsPointsLyingOnSegments) {
  struct Case {
    const char* name;
    StrokeFigure in;
    std::vector<StrokePoint> path;
    std::vector<StrokeArrow> arrows;
  };
  // A reversal drops the far point: 1, 2, 1 along a row becomes 1. A later point inside an earlier
  // segment is inserted there, so (0,0)-(2,0) with (1,0) further on becomes two segments, and an
  // arrow running the same way becomes two arrows. The near miss fails the cross product: for
  // (3,7) and (1,2) it is 3*2 - 7*1 = -1, not 0.
  const Case cases[] = {
      {"back and forth leaves one point", {pts({{0, 0}, {1, 0}, {0, 0}}), {}}, pts({{0, 0}}), {}},
      {"reversal in the middle",
       {pts({{0, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 1}}), {}},
       pts({{0, 0}, {1, 0}, {1, 1}}),
       {}},
      {"a point on a flat segment, arrow split",
       {pts({{0, 0}, {2, 0}, {2, 1}, {1, 0}}), {{{0, 0}, {2, 0}}}},
       pts({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 0}}),
       {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}}},
      // Steep segments: the lengths of their parts are irrational, so only an exact test finds these.
      {"two points on a steep segment",
       {pts({{0, 0}, {3, 6}, {4, 6}, {2, 4}, {1, 2}, {1, 3}}), {}},
       pts({{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 6}, {2, 4}, {1, 2}, {1, 3}}),
       {}},
      {"steep segment drawn the other way, arrow split",
       {pts({{3, 6}, {0, 0}, {0, 1}, {1, 2}}), {{{3, 6}, {0, 0}}}},
       pts({{3, 6}, {1, 2}, {0, 0}, {0, 1}, {1, 2}}),
       {{{3, 6}, {1, 2}}, {{1, 2}, {0, 0}}}},
      {"a near miss stays out", {pts({{0, 0}, {3, 7}, {1, 2}}), {}}, pts({{0, 0}, {3, 7}, {1, 2}}), {}},
      {"an arrow against the segment is not split",
       {pts({{0, 0}, {2, 0}, {2, 1}, {1, 0}}), {{{2, 0}, {0, 0}}}},
       pts({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 0}}),
       {{{2, 0}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    // The fix works in place, so the input is copied and stays available for the comparison below.
    StrokeFigure figure = c.in;
    const bool changed = autoFixStrokeFigure(figure);
    EXPECT_EQ(figure.path, c.path) << c.name;
    EXPECT_EQ(figure.arrows, c.arrows) << c.name;
    // The result reports a change of the path.
    EXPECT_EQ(changed, figure.path != c.in.path) << c.name;
  }
}

// A point must be on the line and strictly between the ends. For (3,6) and (1,2) the cross product
// 3*2 - 6*1 is 0; (4,8) and (-1,-2) give 0 too but lie beyond an end. An end itself does not
// count, and a segment of zero length contains nothing.
TEST(StrokeAutoFix, InsideSegmentIsExactOnIntegers) {
  EXPECT_TRUE(liesInsideSegment({0, 0}, {3, 6}, {1, 2}));
  EXPECT_TRUE(liesInsideSegment({3, 6}, {0, 0}, {2, 4}));
  EXPECT_FALSE(liesInsideSegment({0, 0}, {3, 6}, {3, 6}));
  EXPECT_FALSE(liesInsideSegment({0, 0}, {3, 6}, {4, 8}));
  EXPECT_FALSE(liesInsideSegment({0, 0}, {3, 6}, {-1, -2}));
  EXPECT_FALSE(liesInsideSegment({0, 0}, {0, 0}, {0, 0}));
}

}  // namespace
