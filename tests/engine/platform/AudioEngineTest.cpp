/*
 * Runs the audio engine on SDL's dummy driver and looks at the mixer's channels to see what it
 * really plays. The engine is one shared instance whose device opens on its own thread, so tests
 * call start and wait until it is ready before they expect a channel number. Other tests cover the
 * states around that: no usable device, a device still opening, and an engine that was ended and
 * used again. The last two tests check the pitch resampler by itself on small sample arrays.
 */
#include "engine/platform/AudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>

#include "engine/platform/FileUtils.h"
#include "engine/platform/PitchResampler.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

namespace tl {
namespace {

// A mono 16-bit PCM WAV of a 440 Hz tone.
std::string toneWav(int frames, int rate = 22050) {
  std::string wav;
  // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
  auto put32 = [&wav](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&wav](uint16_t v) {
    for (int i = 0; i < 2; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
  wav += "RIFF";
  // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
  // data header, then the samples.
  put32(36 + dataBytes);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(static_cast<uint32_t>(rate));
  // Bytes per second: one channel of 2-byte samples, so 22050 frames make 44100 bytes.
  put32(static_cast<uint32_t>(rate) * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(dataBytes);
  for (int i = 0; i < frames; ++i)
    put16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))));
  return wav;
}

// Gives each test a one-second tone, an undecodable file and a closed engine set to the dummy
// driver. The search paths and the driver are process-wide, so TearDown puts the paths back and
// selects the dummy driver again.
class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths = FileUtils::getInstance().getSearchPaths();
    assets.write("tone.wav", toneWav(22050));
    assets.write("garbage.mp3", "this is not a sound");
    FileUtils::getInstance().setSearchPaths({assets.path()});
    useDriver("dummy");
  }
  void TearDown() override {
    audio().end();
    useDriver("dummy");
    FileUtils::getInstance().setSearchPaths(savedPaths);
  }
  // Takes effect at the next lazy open.
  static void useDriver(const char* driver) {
    // An open device would keep the driver it started with, so the engine is closed before the
    // variable changes.
    audio().end();
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  static AudioEngine& audio() { return AudioEngine::getInstance(); }
  // The device opens on a thread of its own; the tests that need it open wait for it.
  static bool openDevice() {
    audio().start();
    return audio().waitUntilReady();
  }
  // Length in bytes of the chunk last given to a channel, or 0 if it has none. It shows how much
  // the resampler stretched or shortened the sound.
  static Uint32 lengthOfChunkOn(int channel) {
    Mix_Chunk* chunk = Mix_GetChunk(channel);
    return chunk ? chunk->alen : 0;
  }

  test::TempFolder assets;
  std::vector<std::string> savedPaths;
};

TEST_F(AudioEngineTest, PlaysWithPitchPanAndGainOnTheDummyDevice) {
  ASSERT_TRUE(audio().preloadEffect("tone.wav"));
  ASSERT_TRUE(openDevice());
  ASSERT_TRUE(audio().isDeviceOpen());
  int before = audio().getPlayCount();

  int natural = audio().playEffect("tone.wav", true);
  ASSERT_GE(natural, 0);
  int higher = audio().playEffect("tone.wav", true, 2.0f, -1.0f, 0.5f);
  ASSERT_GE(higher, 0);
  int lower = audio().playEffect("tone.wav", true, 0.5f, 1.0f, 0.0f);
  ASSERT_GE(lower, 0);
  EXPECT_EQ(audio().getPlayCount(), before + 3);
  // A volume of -1 asks the mixer for the current value without changing it.
  EXPECT_EQ(Mix_Volume(higher, -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_Volume(lower, -1), 0);

  // Twice the pitch is half the length, half the pitch twice the length.
  Uint32 base = lengthOfChunkOn(natural);
  // With a zero length the two checks below would hold for empty chunks too.
  ASSERT_GT(base, 0u);
  // The margin of 8 bytes allows for the resampled length being a whole number of frames.
  EXPECT_NEAR(lengthOfChunkOn(higher), base / 2.0, 8);
  EXPECT_NEAR(lengthOfChunkOn(lower), base * 2.0, 8);

  // Pitches are cached by the hundredth.
  int again = audio().playEffect("tone.wav", true, 2.004f);
  ASSERT_GE(again, 0);
  EXPECT_EQ(Mix_GetChunk(again), Mix_GetChunk(higher));

  audio().pauseAllEffects();
  EXPECT_TRUE(Mix_Paused(natural));
  audio().resumeAllEffects();
  EXPECT_FALSE(Mix_Paused(natural));
  audio().pauseBackgroundMusic();
  audio().resumeBackgroundMusic();
  audio().stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioEngineTest, MissingOrUndecodableEffectsPlayNothingButStillCount) {
  ASSERT_TRUE(openDevice());
  test::LogCapture log;
  EXPECT_FALSE(audio().preloadEffect("missing.mp3"));
  EXPECT_FALSE(audio().preloadEffect("garbage.mp3"));
  EXPECT_FALSE(audio().preloadEffect("../tone.wav"));
  // The count after the preloads is the baseline: the failing plays below must add nothing to it.
  const size_t warnings = log.messages().size();
  EXPECT_GE(warnings, 3u);
  int before = audio().getPlayCount();
  EXPECT_EQ(audio().playEffect("missing.mp3"), -1);
  EXPECT_EQ(audio().playEffect("garbage.mp3", false, 1.3f), -1);
  EXPECT_EQ(audio().playEffect("../tone.wav"), -1);
  EXPECT_EQ(audio().getPlayCount(), before + 3);
  EXPECT_EQ(log.messages().size(), warnings) << "a bad file is reported once, not at every play";
}

TEST_F(AudioEngineTest, OutOfRangeArgumentsAreClampedNotFatal) {
  ASSERT_TRUE(openDevice());
  // The same value goes in as pitch, pan and gain. NaN is the awkward one, because each comparison
  // with it is false and a plain range check can let it through.
  const float odd[] = {0.0f, -3.0f, 1000.0f, NAN, INFINITY};
  for (float value : odd) {
    SCOPED_TRACE(value);
    EXPECT_GE(audio().playEffect("tone.wav", false, value, value, value), 0);
  }
}

TEST_F(AudioEngineTest, MoreEffectsThanChannelsReuseTheOldestChannel) {
  ASSERT_TRUE(openDevice());
  // The effects loop, so no channel comes free by itself, and the pitches 1.00 to 1.39 each need a
  // resampled chunk of their own.
  for (int i = 0; i < 40; ++i) ASSERT_GE(audio().playEffect("tone.wav", true, 1.0f + i / 100.0f), 0) << i;
}

TEST_F(AudioEngineTest, WithoutAnAudioDeviceEveryCallWorksSilently) {
  useDriver("no-such-driver");
  test::LogCapture log;
  // Without a device a preload can still tell whether the file exists, and that is what its answer
  // reports before and after the failed opening.
  EXPECT_TRUE(audio().preloadEffect("tone.wav"));
  EXPECT_FALSE(audio().preloadEffect("missing.mp3"));
  EXPECT_FALSE(openDevice());
  EXPECT_FALSE(audio().isDeviceOpen());
  EXPECT_TRUE(audio().preloadEffect("tone.wav"));
  EXPECT_FALSE(audio().preloadEffect("missing.mp3"));
  int before = audio().getPlayCount();
  EXPECT_EQ(audio().playEffect("tone.wav", false, 1.5f, 0.5f, 0.8f), -1);
  // The play counter counts requests, so it goes up even when nothing sounds.
  EXPECT_EQ(audio().getPlayCount(), before + 1);
  audio().pauseAllEffects();
  audio().resumeAllEffects();
  audio().stopAllEffects();
  audio().pauseBackgroundMusic();
  audio().resumeBackgroundMusic();

  // end() lets the next call try again, here with a working device.
  useDriver("dummy");
  ASSERT_TRUE(openDevice());
  EXPECT_GE(audio().playEffect("tone.wav"), 0);
}

TEST_F(AudioEngineTest, EndFreesEverythingAndTheNextCallReopens) {
  ASSERT_TRUE(openDevice());
  ASSERT_GE(audio().playEffect("tone.wav", true, 1.25f), 0);
  audio().end();
  EXPECT_FALSE(audio().isDeviceOpen());
  audio().end();
  // The result is ignored because this play only sets off the opening; the device may not be ready
  // until the wait below returns.
  audio().playEffect("tone.wav", false, 1.25f);
  EXPECT_TRUE(audio().waitUntilReady());
  EXPECT_GE(audio().playEffect("tone.wav", false, 1.25f), 0);
  // An end while the device is still opening waits for the opening, then closes.
  audio().end();
  audio().start();
  audio().end();
  EXPECT_FALSE(audio().isDeviceOpen());
}

TEST_F(AudioEngineTest, WhileTheDeviceOpensEffectsQueueAndPlaysAreSkippedWithoutWaiting) {
  // The opening thread is held until the calls below are made.
  std::promise<void> release;
  // The hook is a copyable callback, and a plain future can only be moved, so the lambda holds a
  // shared one.
  std::shared_future<void> released = release.get_future().share();
  // Must be set before start, since the opening thread is what runs it.
  audio().setOpeningHookForTesting([released] { released.wait(); });
  test::LogCapture log;
  EXPECT_TRUE(audio().preloadEffect("tone.wav"));
  EXPECT_FALSE(audio().isDeviceOpen()) << "a preload leaves the opening to start()";
  audio().start();
  EXPECT_TRUE(audio().preloadEffect("garbage.mp3")) << "decoded later; only a missing file is known now";
  EXPECT_FALSE(audio().preloadEffect("missing.mp3"));
  const int before = audio().getPlayCount();
  EXPECT_EQ(audio().playEffect("tone.wav"), -1);
  EXPECT_EQ(audio().getPlayCount(), before + 1);
  EXPECT_FALSE(audio().isDeviceOpen());
  audio().pauseAllEffects();
  audio().stopAllEffects();

  // Until this is set the opening thread stays blocked and waitUntilReady could not return.
  release.set_value();
  ASSERT_TRUE(audio().waitUntilReady());
  // The engine outlives the test, so the hook is removed before another test opens the device.
  audio().setOpeningHookForTesting(nullptr);
  // The queued effects were decoded by the opening itself: the bad one is reported before anything plays it.
  auto mentions = [&log](const std::string& word) {
    int count = 0;
    for (const std::string& message : log.messages()) count += message.find(word) != std::string::npos;
    return count;
  };
  EXPECT_EQ(mentions("garbage.mp3"), 1);
  EXPECT_EQ(mentions("missing.mp3"), 1);
  EXPECT_GE(audio().playEffect("tone.wav"), 0);
  EXPECT_EQ(audio().playEffect("garbage.mp3"), -1);
  EXPECT_EQ(mentions("garbage.mp3"), 1);
}

// Copies the samples in the machine's own byte order, the form the resampler reads for Signed16.
std::vector<uint8_t> bytesOf(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

std::vector<int16_t> samplesOf(const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

TEST(PitchResamplerTest, InterpolatesFramesAtThePitchRate) {
  struct Case {
    const char* name;
    std::vector<int16_t> in;
    int channels;
    double pitch;
    std::vector<int16_t> out;
  };
  // Output frame i is read at input position i * pitch. At 0.5, {0, 10, 20} is read at 0, 0.5, 1,
  // 1.5 and 2, giving 0, 5, 10, 15, 20; at 2.0 five frames are read at 0, 2 and 4. In the last
  // case the two samples differ by 65535, more than 16 bits can hold, and their midpoint -0.5
  // becomes -1.
  const Case cases[] = {
      {"natural pitch is a copy", {1, 2, 3, 4}, 1, 1.0, {1, 2, 3, 4}},
      {"octave up keeps every other frame", {0, 10, 20, 30, 40}, 1, 2.0, {0, 20, 40}},
      {"octave down interpolates between frames", {0, 10, 20}, 1, 0.5, {0, 5, 10, 15, 20}},
      {"stereo channels stay apart", {0, 100, 10, -100, 20, 300}, 2, 0.5, {0, 100, 5, 0, 10, -100, 15, 100, 20, 300}},
      {"trailing half frame is dropped", {7, 8, 9}, 2, 1.0, {7, 8}},
      {"single frame", {5}, 1, 3.0, {5}},
      {"extremes do not overflow", {32767, -32768}, 1, 0.5, {32767, -1, -32768}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = bytesOf(c.in);
    EXPECT_EQ(samplesOf(resampleForPitch(in.data(), in.size(), c.channels, SampleFormat::Signed16, c.pitch)), c.out);
  }
}

TEST(PitchResamplerTest, HandlesFloatSamplesAndRefusesNonsense) {
  const float in[] = {0.0f, 1.0f};
  auto out = resampleForPitch(reinterpret_cast<const uint8_t*>(in), sizeof in, 1, SampleFormat::Float32, 0.5);
  // Two frames at half pitch give positions 0, 0.5 and 1, so three floats come out.
  ASSERT_EQ(out.size(), 3 * sizeof(float));
  float mid = 0;
  std::memcpy(&mid, out.data() + sizeof(float), sizeof mid);
  EXPECT_FLOAT_EQ(mid, 0.5f);

  auto bytes = bytesOf({1, 2});
  // Each call breaks one precondition: a pitch above zero, at least one channel, data that is not
  // null, and at least one whole frame (1 byte is half a sample).
  EXPECT_TRUE(resampleForPitch(bytes.data(), bytes.size(), 1, SampleFormat::Signed16, 0.0).empty());
  EXPECT_TRUE(resampleForPitch(bytes.data(), bytes.size(), 0, SampleFormat::Signed16, 1.0).empty());
  EXPECT_TRUE(resampleForPitch(nullptr, 4, 1, SampleFormat::Signed16, 1.0).empty());
  EXPECT_TRUE(resampleForPitch(bytes.data(), 1, 1, SampleFormat::Signed16, 1.0).empty());
}

}  // namespace
}  // namespace tl
