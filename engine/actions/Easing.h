#pragma once
// The easing curves as plain functions of progress t in [0, 1]; each maps 0 to 0 and 1 to 1.
namespace tl::easing {

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float elasticOut(float t, float period);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backOut(float t);
float powerIn(float t, float rate);
float powerOut(float t, float rate);

}  // namespace tl::easing
