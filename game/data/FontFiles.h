#pragma once
// The font files the game asks for: the TrueType faces installed into the asset folder under these names, and
// the bitmap font of the level numbers.
inline constexpr const char* kTitilliumFont = "fonts/TitilliumWeb-Regular.ttf";
inline constexpr const char* kTitilliumBoldFont = "fonts/TitilliumWeb-Bold.ttf";
inline constexpr const char* kAsenineFont = "fonts/asenine.ttf";
inline constexpr const char* kLevelNumberBMFont = "bmfont1.fnt";
