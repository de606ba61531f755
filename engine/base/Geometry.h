/*
 * Provides small value types for layout and drawing maths. Rect stores an origin and a size and
 * derives its edges on demand, so moving the origin moves every edge. Its tests and unions work
 * from those edges and expect sizes that are not negative. Nothing here allocates or keeps shared
 * state.
 */
#pragma once
// Points, sizes and rectangles in design points (origin bottom-left, y up).
#include <algorithm>
#include <cmath>

namespace tl {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares coordinates exactly, so computed positions that differ by rounding are unequal;
  // fuzzyEquals takes a tolerance.
  constexpr bool operator==(const Vec2& o) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root, which is enough for comparing lengths: 3, 4 gives 25 and can be tested
  // against a squared radius.
  constexpr float lengthSquared() const { return x * x + y * y; }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // Unit vector in the same direction; the zero vector stays zero.
  Vec2 getNormalized() const {
    // The length is kept for both divisions, and the check on it avoids dividing by zero.
    float len = length();
    return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
  }
  // Angle from the positive x axis, in radians (counter-clockwise).
  float getAngle() const { return std::atan2(y, x); }
  // True when both coordinates are within `epsilon` of `o`'s.
  bool fuzzyEquals(const Vec2& o, float epsilon) const {
    // The tolerance applies to each axis separately, so it describes a square around the point:
    // with epsilon 1, a difference of (1, 1) still passes.
    return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
  }
  // t is not clamped: 0.5 gives the midpoint, while 1.5 goes past b by half the distance.
  static constexpr Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
};

// Lets the scalar stand on the left as well.
constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
  constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
  constexpr bool operator==(const Size& o) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  // With a negative width this falls below getMinX, and containsPoint would then reject every
  // point.
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  constexpr float getMaxY() const { return origin.y + size.height; }

  // Edges count as inside.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  constexpr bool intersectsRect(const Rect& r) const {
    // Two rectangles are apart when one ends before the other begins on some axis. The comparisons
    // are strict, so touching edges intersect: x ranges 0 to 10 and 10 to 20 meet at 10.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
  }
  // The smallest rectangle holding both.
  Rect unionWithRect(const Rect& r) const {
    // Works on edges and converts back to a size at the end. An empty rectangle still counts as a
    // point: a default Rect pulls the union out to (0, 0).
    float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
  }
  constexpr bool operator==(const Rect& o) const = default;
};

// The upper bound is applied last, so it wins if lo is greater than hi.
inline float clampf(float value, float lo, float hi) { return std::min(std::max(value, lo), hi); }

}  // namespace tl
