#pragma once
// Image buttons that look pushed down when pressed: the normal image sits over a dark, half-transparent copy of
// itself, and the pressed image is placed a few points lower without the copy.
#include <cstdint>
#include <string>

namespace tl {
class Node;
class Sprite;
}  // namespace tl

// Tag of the shadow copy under a button image.
constexpr int kButtonShadowTag = 99;
// How far a pressed image sits below the normal one.
constexpr float kPressedDrop = 6.0f;

// A sprite of `frame` with a black copy of itself (tag 99, z -1) 6 points lower at `shadowOpacity`.
tl::Sprite* createShadowedImage(const std::string& frame, std::uint8_t shadowOpacity);
// A sprite of `frame` centred on `parent`'s content (z 0), answered for further set-up.
tl::Sprite* addCentredIcon(tl::Node* parent, const std::string& frame);
