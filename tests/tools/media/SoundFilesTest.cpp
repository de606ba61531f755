// The effects the game plays must decode through the same mixer the game uses, start at once (a late start
// makes every button feel sluggish), end quietly and match what the generator synthesises.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/media/AssetDir.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Mp3Encoder.h"

namespace media_test {
namespace {

// The game's sound table, effect 0 to 9.
const char* const kSoundTable[] = {"buttonPress.mp3", "expRepeat.mp3",  "levelStart.mp3", "levelSuccess.mp3",
                                   "levelUp.mp3",     "lightsOff.mp3",  "lightsOn.mp3",   "placePipe.mp3",
                                   "buttonBack.mp3",  "flowConnect.mp3"};

constexpr int kRate = 44100;

// Mono 16-bit samples of one decoded effect.
struct Decoded {
  std::vector<std::int16_t> samples;
  double milliseconds(size_t count) const { return 1000.0 * static_cast<double>(count) / kRate; }
};

class SoundFiles : public ::testing::TestWithParam<const char*> {
 protected:
  // Opened once for all cases, in SetUp rather than SetUpTestSuite: a failure there would only skip the cases.
  void SetUp() override {
    static const bool ready = [] {
      SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed, also when run outside ctest
      if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0) return false;
      int rate = 0, channels = 0;
      Uint16 format = 0;
      return Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == kRate && format == AUDIO_S16SYS && channels == 1;
    }();
    ASSERT_TRUE(ready) << "cannot open the mixer as 44.1 kHz 16-bit mono: " << Mix_GetError();
  }

  static Decoded decode(const std::string& name) {
    Decoded decoded;
    Mix_Chunk* chunk = Mix_LoadWAV((assetDir() / name).string().c_str());
    if (!chunk) {
      ADD_FAILURE() << name << ": " << Mix_GetError();
      return decoded;
    }
    const auto* data = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    decoded.samples.assign(data, data + chunk->alen / sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return decoded;
  }

  static const soundgen::Effect* recipe(const std::string& name) {
    for (const soundgen::Effect& effect : soundgen::effects()) {
      if (effect.fileName == name) return &effect;
    }
    return nullptr;
  }
};

TEST_P(SoundFiles, DecodesToAShortEffectThatStartsAtOnceAndEndsSilently) {
  const Decoded sound = decode(GetParam());
  ASSERT_FALSE(sound.samples.empty());
  const double length = sound.milliseconds(sound.samples.size());
  EXPECT_GE(length, 50.0);
  EXPECT_LE(length, 750.0);

  // A sound that starts promptly is audible (above 1% of full scale) within its first 10 ms.
  const auto audible = [](std::int16_t s) { return std::abs(static_cast<int>(s)) > 327; };
  const auto first = std::find_if(sound.samples.begin(), sound.samples.end(), audible);
  ASSERT_NE(first, sound.samples.end());
  EXPECT_LE(sound.milliseconds(static_cast<size_t>(first - sound.samples.begin())), 10.0);

  // Normalised: every effect peaks near full scale, and none clips.
  int peak = 0;
  for (std::int16_t s : sound.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 32767 * 6 / 10);
  EXPECT_LT(peak, 32767);

  // The last millisecond is near silence, so the effect ends without a click.
  for (size_t i = sound.samples.size() - kRate / 1000; i < sound.samples.size(); ++i) {
    ASSERT_LT(std::abs(static_cast<int>(sound.samples[i])), 200) << "sample " << i;
  }
}

TEST_P(SoundFiles, IsTheGeneratorsEffectWithTheEncoderDelayAndPaddingTrimmed) {
  const soundgen::Effect* effect = recipe(GetParam());
  ASSERT_NE(effect, nullptr) << "the generator has no recipe for " << GetParam();
  const std::vector<float> rendered = soundgen::renderEffect(*effect);

  const Decoded sound = decode(GetParam());
  ASSERT_EQ(sound.samples.size(), rendered.size());

  // Sample for sample in step with the synthesis: a shift of even a few samples would leave a large residue.
  double signal = 0, residue = 0;
  for (size_t i = 0; i < rendered.size(); ++i) {
    const double expected = rendered[i] * 32767.0;
    signal += expected * expected;
    residue += (sound.samples[i] - expected) * (sound.samples[i] - expected);
  }
  EXPECT_LT(residue / signal, 0.01) << "relative residue " << residue / signal;

  // Encoding is deterministic: the installed file is exactly what the generator makes now.
  std::ifstream file(assetDir() / GetParam(), std::ios::binary);
  const std::vector<std::uint8_t> installed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(installed == soundgen::encodeMp3(rendered)) << GetParam() << " differs from a fresh encoding";
}

INSTANTIATE_TEST_SUITE_P(GameSoundTable, SoundFiles, ::testing::ValuesIn(kSoundTable),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace media_test
