/*
 * Describes each sound effect as a list of tones and turns a chosen one into samples. The table is
 * written with three small builders: pluck makes a complete tone, glide changes the end pitch of a
 * finished one, and pad reshapes a pluck into a slower chord tone. renderEffect then mixes the
 * tones and scales the result, so gains in the table matter only relative to each other within one
 * effect.
 */
#include "tools/soundgen/Effects.h"

namespace soundgen {
namespace {

// Pitches as MIDI note numbers.
constexpr double E3 = 52, A3 = 57, C5 = 72, D5 = 74, E5 = 76, G4 = 67, G5 = 79, A5 = 81, C6 = 84, E6 = 88, G6 = 91;

// A plucked tone: quick attack, exponential decay, short fade at the end.
Tone pluck(Wave wave, double start, double length, double note, double gain, double decay) {
  // Attack is not set here, so a pluck keeps the 0.003 s default of Tone. Equal note and endNote
  // mean a steady pitch.
  Tone tone;
  tone.start = start;
  tone.length = length;
  tone.note = note;
  tone.endNote = note;
  tone.wave = wave;
  tone.gain = gain;
  tone.decay = decay;
  // The fade never takes more than 30% of the tone: a length of 0.06 s gives 0.018 s, and from 0.1
  // s upwards it stays at 0.03 s.
  tone.release = length < 0.1 ? length * 0.3 : 0.03;
  return tone;
}

// Works on its own copy and has to wrap the builder call, because pluck sets endNote itself. G5 to
// D5 is 79 to 74, five semitones down, so the frequency ends at about 0.75 of its start.
Tone glide(Tone tone, double endNote) {
  tone.endNote = endNote;
  return tone;
}

// A soft-edged chord tone that swells in and rings out.
Tone pad(double start, double length, double note, double gain) {
  // Decay and release scale with the length, replacing pluck's fixed fade: 0.39 s gives a decay
  // constant of 0.234 s and a release of 0.156 s.
  Tone tone = pluck(Wave::Sine, start, length, note, gain, length * 0.6);
  tone.attack = 0.02;
  tone.release = length * 0.4;
  return tone;
}

constexpr Wave S = Wave::Sine;
constexpr Wave T = Wave::Triangle;

// The peak every effect is scaled to: a little below full scale, so encoding never clips.
constexpr float kPeak = 0.89f;

}  // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid. The
// numbers after the wave are start, length, note, gain and decay. Sums on a note count semitones,
// so A3 + 24 is A5. Tones may overlap, and the latest end sets the duration: levelStart ends at
// 0.12 + 0.18 = 0.30 s.
const std::vector<Effect>& effects() {
  // clang-format off
  static const std::vector<Effect> table = {
      {"buttonPress.mp3", "a bright, short blip rising a little (C6 up to D6), with a soft octave below",
       {glide(pluck(S, 0, 0.08, C6, 1.0, 0.025), C6 + 2), pluck(T, 0, 0.08, C5, 0.35, 0.02)}},
      {"expRepeat.mp3", "a tiny high tick (G6 over a quiet G5), made to be repeated quickly",
       {pluck(S, 0, 0.06, G6, 1.0, 0.014), pluck(T, 0, 0.06, G5, 0.3, 0.01)}},
      {"levelStart.mp3", "a quick rising C major arpeggio C5 E5 G5 on a mellow triangle",
       {pluck(T, 0.00, 0.18, C5, 0.8, 0.07), pluck(S, 0.00, 0.18, C6, 0.2, 0.05),
        pluck(T, 0.06, 0.18, E5, 0.8, 0.07), pluck(S, 0.06, 0.18, E6, 0.2, 0.05),
        pluck(T, 0.12, 0.18, G5, 0.9, 0.08), pluck(S, 0.12, 0.18, G6, 0.2, 0.05)}},
      {"levelSuccess.mp3", "an arpeggio C5 E5 G5 C6 that settles into a ringing C major chord",
       {pluck(T, 0.00, 0.20, C5, 0.7, 0.08), pluck(T, 0.07, 0.20, E5, 0.7, 0.08),
        pluck(T, 0.14, 0.20, G5, 0.7, 0.08), pluck(T, 0.21, 0.39, C6, 0.8, 0.18),
        pad(0.21, 0.39, C5, 0.3), pad(0.21, 0.39, E5, 0.3), pad(0.21, 0.39, G5, 0.3)}},
      {"levelUp.mp3", "a fast five-note run G4 to C6 and a fanfare chord C6 E6 G6 with a gentle upward glide",
       {pluck(T, 0.00, 0.12, G4, 0.6, 0.05), pluck(T, 0.05, 0.12, C5, 0.6, 0.05),
        pluck(T, 0.10, 0.12, E5, 0.6, 0.05), pluck(T, 0.15, 0.12, G5, 0.6, 0.05),
        pluck(T, 0.20, 0.12, C6, 0.7, 0.05), glide(pluck(T, 0.26, 0.44, C6, 0.5, 0.22), C6 + 0.3),
        glide(pluck(S, 0.26, 0.44, E6, 0.4, 0.22), E6 + 0.3), glide(pluck(S, 0.26, 0.44, G6, 0.35, 0.22), G6 + 0.3),
        pad(0.26, 0.44, C5, 0.3)}},
      {"lightsOff.mp3", "two soft notes falling a fourth, A5 then E5",
       {pluck(S, 0.00, 0.14, A5, 0.9, 0.05), pluck(T, 0.00, 0.14, A5 - 12, 0.3, 0.04),
        pluck(S, 0.09, 0.17, E5, 0.9, 0.06), pluck(T, 0.09, 0.17, E5 - 12, 0.3, 0.05)}},
      {"lightsOn.mp3", "two soft notes rising a fourth, E5 then A5",
       {pluck(S, 0.00, 0.14, E5, 0.9, 0.05), pluck(T, 0.00, 0.14, E5 - 12, 0.3, 0.04),
        pluck(S, 0.09, 0.17, A5, 0.9, 0.06), pluck(T, 0.09, 0.17, A5 - 12, 0.3, 0.05)}},
      {"placePipe.mp3", "a low wooden knock: A3 dropping to E3 with a short A4 click on top",
       {glide(pluck(S, 0, 0.12, A3, 1.0, 0.035), E3), pluck(S, 0, 0.05, A3 + 12, 0.35, 0.012),
        pluck(T, 0, 0.05, A3 + 24, 0.12, 0.008)}},
      {"buttonBack.mp3", "a short blip falling a fourth, G5 down to D5, with a soft octave below",
       {glide(pluck(S, 0, 0.11, G5, 1.0, 0.04), D5), glide(pluck(T, 0, 0.11, G5 - 12, 0.35, 0.03), D5 - 12)}},
      {"flowConnect.mp3", "a round pop sliding up a tone (C5 to D5); the game raises its pitch as a line grows",
       {glide(pluck(S, 0, 0.15, C5, 1.0, 0.06), D5), glide(pluck(T, 0, 0.15, C6, 0.2, 0.04), D5 + 12)}},
  };
  // clang-format on
  return table;
}

std::vector<float> renderEffect(const Effect& effect) {
  // Overlapping tones can add up beyond full scale, so scaling has to follow the mix. A mixed peak
  // of 1.2 would be multiplied by 0.89 / 1.2, about 0.74.
  std::vector<float> samples = render(effect.tones);
  normalise(samples, kPeak);
  return samples;
}

}  // namespace soundgen
