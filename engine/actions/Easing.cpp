/*
 * Computes easing curves as stateless functions of progress t. The exponential and elastic curves
 * tend to their end values without reaching them, so explicit branches return exact 0 and 1 there.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace tl::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

// Without the branch, t = 0 would give 2^-10, about 0.001, instead of 0.
float exponentialIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }

float exponentialOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

float exponentialInOut(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
  return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
}

float bounceOut(float t) {
  // k is 2.75 squared, so the first arc reaches exactly 1 at t = 1/2.75. The later arcs reuse this
  // parabola, shifted to their own centre and raised: the second starts at 7.5625 * (0.5/2.75)^2 +
  // 0.75 = 1.
  constexpr float k = 7.5625f;
  if (t < 1.0f / 2.75f) return k * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float elasticOut(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  if (period <= 0.0f) period = 0.3f;
  // A quarter-period shift makes the sine start at -1, so the curve leaves from -1 + 1 = 0.
  const float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float sineIn(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float sineOut(float t) { return std::sin(t * kPi / 2.0f); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.0f); }

float backOut(float t) {
  constexpr float overshoot = 1.70158f;
  t -= 1.0f;
  return t * t * ((overshoot + 1.0f) * t + overshoot) + 1.0f;
}

float powerIn(float t, float rate) { return std::pow(t, rate); }
float powerOut(float t, float rate) { return 1.0f - std::pow(1.0f - t, rate); }

}  // namespace tl::easing
