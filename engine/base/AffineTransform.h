#pragma once
// A 2D affine transform without perspective:  x' = a·x + c·y + tx,  y' = b·x + d·y + ty.
#include "engine/base/Geometry.h"

namespace tl {

struct AffineTransform {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static const AffineTransform IDENTITY;

  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise rotation in degrees (y up), as nodes rotate.
  static AffineTransform rotationClockwise(float degrees);

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies only the linear part (for vectors and sizes).
  Vec2 applyVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The axis-aligned bounds of the transformed rectangle.
  Rect apply(const Rect& r) const;
  // The inverse; a singular transform (zero scale) inverts to the identity's translation part only.
  AffineTransform inverse() const;
  bool isInvertible() const { return a * d - b * c != 0.0f; }

  // (A * B) applied to p equals A.apply(B.apply(p)): B first, then A.
  AffineTransform operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  bool operator==(const AffineTransform& o) const = default;
};

inline const AffineTransform AffineTransform::IDENTITY{};

}  // namespace tl
