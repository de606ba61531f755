#pragma once
// Button images that look pushed down when pressed: the normal image sits `lift` points up over a black,
// faint copy of a frame (its shadow), and the selected image is the plain frame at (0, 0), where it covers the
// place the shadow took.
#include <cstdint>
#include <string>

namespace tl {
class Sprite;
}

// Tag of the shadow inside a raised image.
constexpr int kRaisedShadowTag = 99;

// The normal image: `frame` at (0, lift) with its shadow child (`shadowFrame`, or `frame` when empty) at
// (0, -lift), z -1, tinted black at `shadowOpacity`.
tl::Sprite* createRaisedImage(const std::string& frame, float lift, std::uint8_t shadowOpacity,
                              const std::string& shadowFrame = "");
// The selected image: `frame` at (0, 0).
tl::Sprite* createPressedImage(const std::string& frame);
// Shows another frame on a raised image and on its shadow.
void setRaisedImageFrame(tl::Sprite* image, const std::string& frame);
void setRaisedShadowOpacity(tl::Sprite* image, std::uint8_t opacity);
