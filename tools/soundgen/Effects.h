#pragma once
// The game's ten sound effects, each a short recipe of tones, under the file names the game plays.
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct Effect {
  std::string fileName;     // "buttonPress.mp3", ...
  std::string description;  // what it sounds like, for --list
  std::vector<Tone> tones;
};

// In the order of the game's sound table (effect 0 first).
const std::vector<Effect>& effects();

// The effect rendered and normalised, ready to encode.
std::vector<float> renderEffect(const Effect& effect);

}  // namespace soundgen
