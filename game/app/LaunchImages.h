#pragma once
// The images the start-up loads before anything else, in the order they are requested: the sprite sheets (each
// with its frame list) and the bitmap-font pages (only warmed in the texture cache; their labels find them there).
#include <array>
#include <cstddef>

struct LaunchImage {
  const char* image;
  const char* frameList;  // null for a font page
};

inline constexpr std::array<LaunchImage, 7> kLaunchImages = {{
    {"sheet_map-0001-default.png", "sheet_map-0001-default.plist"},
    {"bmfont1_0.png", nullptr},
    {"bmfont2_0.png", nullptr},
    {"sheet_map_i-0001-default.png", "sheet_map_i-0001-default.plist"},
    {"sheet_map_i-0002-default.png", "sheet_map_i-0002-default.plist"},
    {"sheet_b_0.png", "sheet_b_0.plist"},
    {"sheet_b_1.png", "sheet_b_1.plist"},
}};

inline constexpr int kLaunchImageCount = static_cast<int>(kLaunchImages.size());
