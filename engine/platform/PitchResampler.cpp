/*
 * Turns interleaved PCM into a shorter or longer copy by stepping through the source frames at
 * `pitch` frames per output frame. The public function rejects unusable input and picks the sample
 * type; the template does the interpolation. An empty result means refused input or less than one
 * whole frame.
 */
#include "engine/platform/PitchResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace tl {
namespace {

template <typename Sample>
std::vector<uint8_t> resample(const uint8_t* data, size_t bytes, int channels, double pitch) {
  const size_t frameBytes = sizeof(Sample) * static_cast<size_t>(channels);
  const size_t inFrames = bytes / frameBytes;
  if (inFrames == 0) return {};
  // Copied out because the source buffer need not be aligned for Sample.
  std::vector<Sample> in(inFrames * static_cast<size_t>(channels));
  std::memcpy(in.data(), data, in.size() * sizeof(Sample));

  // The last output frame must not pass the last input frame. Five input frames at pitch 2 give
  // floor(4 / 2) + 1 = 3, read at positions 0, 2 and 4; at pitch 0.5 they give 9.
  const size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames - 1) / pitch)) + 1;
  std::vector<Sample> out(outFrames * static_cast<size_t>(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    double position = static_cast<double>(i) * pitch;
    size_t left = std::min(static_cast<size_t>(position), inFrames - 1);
    // On the last frame both neighbours coincide, so nothing is read past the end.
    size_t right = std::min(left + 1, inFrames - 1);
    double weight = position - static_cast<double>(left);
    for (int c = 0; c < channels; ++c) {
      double a = in[left * channels + c];
      double b = in[right * channels + c];
      double value = a + (b - a) * weight;
      if constexpr (std::is_integral_v<Sample>)
        out[i * channels + c] = static_cast<Sample>(std::lround(value));
      else
        out[i * channels + c] = static_cast<Sample>(value);
    }
  }
  std::vector<uint8_t> bytesOut(out.size() * sizeof(Sample));
  std::memcpy(bytesOut.data(), out.data(), bytesOut.size());
  return bytesOut;
}

}  // namespace

std::vector<uint8_t> resampleForPitch(const uint8_t* data, size_t bytes, int channels, SampleFormat format,
                                      double pitch) {
  // Written as a negated comparison so that a NaN pitch is refused too.
  if (!data || channels <= 0 || !(pitch > 0.0)) return {};
  switch (format) {
    case SampleFormat::Signed16: return resample<int16_t>(data, bytes, channels, pitch);
    case SampleFormat::Float32: return resample<float>(data, bytes, channels, pitch);
  }
  return {};
}

}  // namespace tl
