/*
 * Mixes tones into one buffer, sample by sample. render sizes the buffer from the latest tone end,
 * then addTone adds each tone as gain times envelope times oscillator; normalise is a separate
 * step for the caller.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

double oscillator(Wave wave, double phase) {
  // phase in cycles, [0, 1)
  switch (wave) {
    // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back.
    case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Sine: break;
  }
  return std::sin(2.0 * std::numbers::pi * phase);
}

// Raised-cosine ramp from 0 to 1: its slope is zero at both ends, unlike a linear ramp.
double smoothRamp(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

double envelope(const Tone& tone, double t) {
  double level = tone.attack > 0 ? smoothRamp(t / tone.attack) : 1.0;
  // Decay starts where the attack ends; one decay constant later the level is about 0.37. The
  // release multiplies whatever is left.
  if (t > tone.attack && tone.decay > 0) level *= std::exp(-(t - tone.attack) / tone.decay);
  double untilEnd = tone.length - t;
  if (tone.release > 0 && untilEnd < tone.release) level *= smoothRamp(untilEnd / tone.release);
  return level;
}

void addTone(const Tone& tone, std::vector<float>& out) {
  const auto first = static_cast<size_t>(std::lround(tone.start * kSampleRate));
  const auto count = static_cast<size_t>(std::lround(tone.length * kSampleRate));
  const double f0 = noteFrequency(tone.note);
  const double ratio = noteFrequency(tone.endNote) / f0;
  // The phase is the running sum of the instantaneous frequency, so a glide stays continuous.
  double phase = 0;
  // Start and length are rounded separately, so their sum can pass the rounded buffer size; the
  // second test stops there.
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Equal times give equal pitch steps: halfway through an octave glide the factor is about
    // 1.414.
    const double frequency = f0 * std::pow(ratio, t / tone.length);
    out[first + i] += static_cast<float>(tone.gain * envelope(tone, t) * oscillator(tone.wave, phase));
    phase += frequency / kSampleRate;
    // Wrapping keeps the phase in [0, 1), which the triangle formula needs.
    phase -= std::floor(phase);
  }
}

}  // namespace

double noteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

std::vector<float> render(const std::vector<Tone>& tones) {
  double end = 0;
  for (const Tone& tone : tones) end = std::max(end, tone.start + tone.length);
  std::vector<float> out(static_cast<size_t>(std::lround(end * kSampleRate)), 0.0f);
  for (const Tone& tone : tones) addTone(tone, out);
  return out;
}

void normalise(std::vector<float>& samples, float peak) {
  float largest = 0;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  // Returns before dividing by zero on a silent or empty buffer.
  if (largest <= 0) return;
  const float scale = peak / largest;
  for (float& s : samples) s *= scale;
}

}  // namespace soundgen
