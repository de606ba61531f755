#pragma once
// Encodes mono 44.1 kHz samples as a constant-bit-rate MP3.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The stream starts with a LAME info frame that records the encoder delay and the end padding, so decoders
// that honour it (mpg123, which SDL_mixer uses) return exactly the input samples with no leading silence.
// Throws std::runtime_error when the encoder refuses the input.
std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples);

// Writes through a temporary file and a rename, so an interrupted build never leaves half a file behind.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace soundgen
