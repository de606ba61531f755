#pragma once
// Pitch change by resampling: playing a sound `pitch` times faster raises it by that factor and shortens it
// to 1/pitch of its length. Linear interpolation between neighbouring frames.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {

enum class SampleFormat { Signed16, Float32 };

// `data` holds interleaved frames of `channels` samples in native byte order. A trailing partial frame is
// dropped. `pitch` must be positive.
std::vector<uint8_t> resampleForPitch(const uint8_t* data, size_t bytes, int channels, SampleFormat format,
                                      double pitch);

}  // namespace tl
