#pragma once
// The plain model of a one-stroke figure: the solution path over whole-numbered grid points (y grows downward)
// and its one-way segments. The level-file syntax, the normalisation every loaded figure goes through, and the
// questions the board and the level tools ask about lines, all without nodes, so the tools run them too.
#include <cstdint>
#include <string>
#include <vector>

struct StrokePoint {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const StrokePoint& o) const = default;
};

struct StrokeArrow {
  StrokePoint from;
  StrokePoint to;
  constexpr bool operator==(const StrokeArrow& o) const = default;
};

struct StrokeFigure {
  std::vector<StrokePoint> path;  // in drawing order; a point visited several times is listed several times
  std::vector<StrokeArrow> arrows;
};

// Level-file values above this are clamped while reading, so no digit run can overflow the arithmetic.
constexpr int kStrokeValueLimit = 1000000;

// Reads a level text: 'x' starts a path point, 'y' is its row, 'a' starts an arrow at column a with row 'b',
// ending at ('c', 'd'). Every other character is a key without effect; digits are the value of the key before
// them. A 'y' before any 'x', or 'b', 'c', 'd' before any 'a', is ignored.
StrokeFigure parseStrokeLevel(const std::string& text);
// The level text of a figure in the form parseStrokeLevel reads ("x0y0x1y0a0b0c1d0").
std::string writeStrokeLevel(const StrokeFigure& figure);

// True when T lies strictly inside the segment P-Q (exact integer test: collinear and between, not an end).
bool liesInsideSegment(const StrokePoint& p, const StrokePoint& q, const StrokePoint& t);

// The normalisation every loaded figure gets: P -> Q -> P reversals collapse to P, then every path point that lies
// inside a segment is inserted into it (splitting the arrows that run exactly along that segment). Answers
// whether anything changed.
bool removeStrokeReversals(StrokeFigure& figure);
bool insertStrokePointsOnSegments(StrokeFigure& figure);
bool autoFixStrokeFigure(StrokeFigure& figure);

// How many segments of the path join a and b, in either direction (1 single line, 2 a dashed line).
int strokeLineCount(const std::vector<StrokePoint>& path, const StrokePoint& a, const StrokePoint& b);
// True when an arrow runs from `from` to `to` (so the line may not be drawn from `to` to `from`).
bool strokeArrowRuns(const std::vector<StrokeArrow>& arrows, const StrokePoint& from, const StrokePoint& to);
