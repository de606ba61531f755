#pragma once
// A tiny additive synthesiser: each effect is a handful of enveloped tones mixed into one mono buffer.
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle };

// One enveloped tone. The pitch glides exponentially from `note` to `endNote` (MIDI note numbers, fractional
// allowed) over the tone's length. The envelope rises over `attack`, then decays exponentially with time
// constant `decay` and is faded to silence over the last `release` seconds, so every tone starts and ends at
// zero and nothing clicks.
struct Tone {
  double start = 0;     // seconds from the effect's start
  double length = 0.1;  // seconds
  double note = 69;
  double endNote = 69;
  Wave wave = Wave::Sine;
  double gain = 1.0;
  double attack = 0.003;
  double decay = 0.05;
  double release = 0.02;
};

double noteFrequency(double midiNote);

// Mixes the tones into a buffer exactly as long as the last tone's end.
std::vector<float> render(const std::vector<Tone>& tones);

// Scales the buffer so its largest magnitude equals `peak`; a silent buffer stays silent.
void normalise(std::vector<float>& samples, float peak);

}  // namespace soundgen
