/*
 * Defines three plain colour values that convert into one another by constructor. Conversions that
 * drop alpha or change the number format are explicit, while joining a Color3B with an alpha is
 * implicit-capable and loses nothing. Default-constructed colours are opaque white, which leaves a
 * channel unchanged when passed through modulateChannel.
 */
#pragma once
// Colours: bytes for node colours and vertices, floats for the clear colour.
#include <cstdint>

namespace tl {

// Color3B names Color4B in a constructor before that type is complete, so it has to be declared
// first.
struct Color4B;
struct Color4F;

struct Color3B {
  std::uint8_t r = 255, g = 255, b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
  // Drops alpha. The body follows Color4B's definition, because it reads that type's members.
  constexpr explicit Color3B(const Color4B& c);
  constexpr bool operator==(const Color3B& o) const = default;

  static const Color3B WHITE;
  static const Color3B BLACK;
  static const Color3B RED;
  static const Color3B GREEN;
  static const Color3B BLUE;
  static const Color3B MAGENTA;
};

struct Color4B {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  constexpr bool operator==(const Color4B& o) const = default;

  static const Color4B WHITE;
  static const Color4B BLACK;
  static const Color4B TRANSPARENT_BLACK;
};

struct Color4F {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  // Maps bytes 0 to 255 onto 0.0 to 1.0, so 255 gives exactly 1.
  constexpr explicit Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  constexpr explicit Color4F(const Color3B& c, float alpha = 1.0f)
      : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}
  constexpr bool operator==(const Color4F& o) const = default;

  static const Color4F WHITE;
  static const Color4F BLACK;
};

constexpr Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

// A class is incomplete inside its own body, so its constants are declared there and defined here;
// inline lets several source files include them.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};
inline constexpr Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};

// Multiplies two byte channels as fractions of 255 (rounded), as colour and opacity cascades do.
constexpr std::uint8_t modulateChannel(std::uint8_t a, std::uint8_t b) {
  // The product is computed as int, so 255 * 255 does not overflow. Adding 127 rounds to nearest:
  // 128 and 128 give 16511 / 255 = 64, and 255 with x gives x.
  return static_cast<std::uint8_t>((a * b + 127) / 255);
}

}  // namespace tl
