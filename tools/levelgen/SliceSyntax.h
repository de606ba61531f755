#pragma once
// The strict form of a level slice that the shipped data keeps to (the game's parser is more forgiving):
// tiles one after another, each "x<n>y<n>i<n>" then optionally "d<n>", "m<n>", "r<n>" in that order, then
// the marks "e" and "h" at most once each; numbers are unsigned decimals without leading zeros.
#include <string>
#include <string_view>

namespace levelgen {

// Empty when the slice keeps the form; otherwise what is wrong and where.
std::string sliceSyntaxError(std::string_view slice);

}  // namespace levelgen
