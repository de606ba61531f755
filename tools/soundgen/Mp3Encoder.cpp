/*
 * Turns samples into a complete MP3 in memory and writes byte buffers to disk. encodeMp3 takes a
 * configured encoder from makeEncoder, encodes, flushes, and only then overwrites the first frame
 * with the final tag. Failures at each stage are thrown as std::runtime_error.
 */
#include "tools/soundgen/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

struct LameCloser {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

Lame makeEncoder() {
  // The unique_ptr closes the encoder on each way out, including the throws here and in encodeMp3.
  Lame lame(lame_init());
  if (!lame) throw std::runtime_error("lame_init failed");
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_brate(lame.get(), 128);
  lame_set_quality(lame.get(), 2);
  lame_set_bWriteVbrTag(lame.get(), 1);
  // No ID3 tag: the info frame must be the very first frame, and the output stays byte-for-byte stable.
  lame_set_write_id3tag_automatic(lame.get(), 0);
  // Applies the settings above, so it has to come after them and before any encoding.
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("lame_init_params failed");
  return lame;
}

}  // namespace

std::vector<std::uint8_t> encodeMp3(const std::vector<float>& samples) {
  Lame lame = makeEncoder();
  const int count = static_cast<int>(samples.size());
  // LAME's worst case is 1.25 bytes per sample plus 7200; the further 8192 leaves room for the
  // flush. For 13230 samples that makes 16537 + 7200 + 8192 = 31929 bytes.
  std::vector<std::uint8_t> out(samples.size() * 5 / 4 + 7200 + 8192);
  int written = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), count, out.data(),
                                              static_cast<int>(out.size()));
  if (written < 0) throw std::runtime_error("lame_encode_buffer_ieee_float failed");
  int flushed = lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
  if (flushed < 0) throw std::runtime_error("lame_encode_flush failed");
  out.resize(static_cast<size_t>(written + flushed));

  // The first frame of the stream was a placeholder; now that the length is known, put the real tag there.
  std::vector<std::uint8_t> tag(out.size());
  size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
  if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("no LAME info frame");
  // The tag replaces bytes in place, so the stream keeps its length.
  std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
  return out;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + temporary);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so the file is closed even after a short write; it can also reveal a
  // failure to write buffered data.
  ok = std::fclose(file) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace soundgen
