#pragma once
// The font files the game asks for: the TrueType faces installed into the asset folder under these names, and
// the bitmap fonts of the level numbers and of the Cross Path source numbers.
inline constexpr const char* kTitilliumFont = "fonts/TitilliumWeb-Regular.ttf";
inline constexpr const char* kTitilliumBoldFont = "fonts/TitilliumWeb-Bold.ttf";
inline constexpr const char* kAsenineFont = "fonts/asenine.ttf";
inline constexpr const char* kPolitikFont = "fonts/politik.ttf";  // the numbered dots of Number Maze
inline constexpr const char* kLevelNumberBMFont = "bmfont1.fnt";
inline constexpr const char* kSourceNumberBMFont = "bmfont2.fnt";  // the numbers on the Cross Path sources
