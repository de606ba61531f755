#pragma once
// The two typefaces of the game scene.
inline constexpr const char* kTitilliumFont = "fonts/TitilliumWeb-Regular.ttf";
inline constexpr const char* kAsenineFont = "fonts/asenine.ttf";
