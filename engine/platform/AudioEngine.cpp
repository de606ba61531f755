#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PitchResampler.h"

namespace tl {
namespace {

constexpr int kMixChannels = 32;
// Pitches are cached per hundredth; beyond this many pitched copies, idle ones are dropped.
constexpr size_t kMaxPitchedChunks = 128;
constexpr double kMinPitch = 0.25;
constexpr double kMaxPitch = 4.0;

int pitchKey(float pitch) {
  double p = std::isfinite(pitch) ? std::clamp(static_cast<double>(pitch), kMinPitch, kMaxPitch) : 1.0;
  return static_cast<int>(std::lround(p * 100.0));
}

// Constant-power would be nicer, but SDL_mixer's own panning is linear per side; keep the centre at full volume.
std::pair<Uint8, Uint8> panningFor(float pan) {
  double p = std::isfinite(pan) ? std::clamp(static_cast<double>(pan), -1.0, 1.0) : 0.0;
  double left = p <= 0 ? 1.0 : 1.0 - p;
  double right = p >= 0 ? 1.0 : 1.0 + p;
  return {static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255))};
}

int volumeFor(float gain) {
  double g = std::isfinite(gain) ? std::clamp(static_cast<double>(gain), 0.0, 1.0) : 1.0;
  return static_cast<int>(std::lround(g * MIX_MAX_VOLUME));
}

}  // namespace

struct AudioEngine::Impl {
  enum class Device { Closed, Open, Silent };

  struct Pitched {
    Mix_Chunk* chunk = nullptr;
    std::vector<Uint8> samples;  // owned here; Mix_QuickLoad_RAW does not copy
  };

  Device device = Device::Closed;
  Uint16 format = 0;
  int channels = 0;
  std::map<std::string, Mix_Chunk*> chunks;  // null: the file could not be loaded
  std::map<std::pair<std::string, int>, Pitched> pitched;
  std::set<std::string> readableSilently;
  std::set<std::string> warned;

  void warnOnce(const std::string& filename, const std::string& message) {
    if (warned.insert(filename).second) TL_LOG_WARN("audio: " + message);
  }

  void ensureOpen() {
    if (device != Device::Closed) return;
    device = Device::Silent;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      TL_LOG_INFO(std::string("audio: no audio device (") + SDL_GetError() + "); sound stays silent");
      return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      TL_LOG_INFO(std::string("audio: cannot open the audio device (") + Mix_GetError() + "); sound stays silent");
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    int frequency = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kMixChannels);
    device = Device::Open;
  }

  // The decoded effect, loaded on first use; null when it cannot be read or decoded.
  Mix_Chunk* chunkFor(const std::string& filename) {
    if (auto it = chunks.find(filename); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (path.empty()) {
      warnOnce(filename, "sound file not found: \"" + filename + "\"");
    } else if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
      chunk = Mix_LoadWAV_RW(file, 1);
      if (!chunk) warnOnce(filename, "cannot decode \"" + path + "\": " + Mix_GetError());
    } else {
      warnOnce(filename, "cannot open \"" + path + "\"");
    }
    chunks[filename] = chunk;
    return chunk;
  }

  // Without a device nothing can be decoded; an effect counts as loadable when its file can be read.
  bool silentlyReadable(const std::string& filename) {
    if (readableSilently.count(filename)) return true;
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (path.empty() || !FileUtils::readWholeFile(path)) {
      warnOnce(filename, "sound file not found: \"" + filename + "\"");
      return false;
    }
    readableSilently.insert(filename);
    return true;
  }

  std::optional<SampleFormat> sampleFormat() const {
    if (format == AUDIO_S16SYS) return SampleFormat::Signed16;
    if (format == AUDIO_F32SYS) return SampleFormat::Float32;
    return std::nullopt;
  }

  Mix_Chunk* pitchedChunkFor(const std::string& filename, Mix_Chunk* base, int key) {
    if (key == 100) return base;
    auto found = pitched.find({filename, key});
    if (found != pitched.end()) return found->second.chunk;
    std::optional<SampleFormat> samples = sampleFormat();
    if (!samples) return base;  // a device format we do not resample: natural pitch rather than noise

    if (pitched.size() >= kMaxPitchedChunks) dropIdlePitched();
    Pitched copy;
    copy.samples = resampleForPitch(base->abuf, base->alen, channels, *samples, key / 100.0);
    if (copy.samples.empty()) return base;
    copy.chunk = Mix_QuickLoad_RAW(copy.samples.data(), static_cast<Uint32>(copy.samples.size()));
    if (!copy.chunk) return base;
    Mix_Chunk* chunk = copy.chunk;
    pitched.emplace(std::make_pair(filename, key), std::move(copy));
    return chunk;
  }

  bool isPlaying(const Mix_Chunk* chunk) const {
    for (int channel = 0; channel < kMixChannels; ++channel)
      if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) return true;
    return false;
  }

  void dropIdlePitched() {
    for (auto it = pitched.begin(); it != pitched.end();) {
      if (isPlaying(it->second.chunk)) {
        ++it;
        continue;
      }
      Mix_FreeChunk(it->second.chunk);
      it = pitched.erase(it);
    }
  }

  // A free channel, or the one that has played longest when all are busy.
  static int channelToUse() {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
      channel = Mix_GroupOldest(-1);
      if (channel >= 0) Mix_HaltChannel(channel);
    }
    return channel;
  }

  void close() {
    if (device == Device::Open) {
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
      for (auto& [key, copy] : pitched) Mix_FreeChunk(copy.chunk);
      for (auto& [name, chunk] : chunks)
        if (chunk) Mix_FreeChunk(chunk);
      Mix_CloseAudio();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    pitched.clear();
    chunks.clear();
    readableSilently.clear();
    warned.clear();
    device = Device::Closed;
  }
};

AudioEngine::AudioEngine() : impl_(std::make_unique<Impl>()) {}
AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::getInstance() {
  // Never destroyed: SDL_mixer must not be torn down by static destructors after SDL itself has quit.
  static AudioEngine* instance = new AudioEngine();
  return *instance;
}

bool AudioEngine::isDeviceOpen() const { return impl_->device == Impl::Device::Open; }

bool AudioEngine::preloadEffect(const std::string& filename) {
  impl_->ensureOpen();
  if (impl_->device != Impl::Device::Open) return impl_->silentlyReadable(filename);
  return impl_->chunkFor(filename) != nullptr;
}

int AudioEngine::playEffect(const std::string& filename, bool loop, float pitch, float pan, float gain) {
  ++playCount_;
  impl_->ensureOpen();
  if (impl_->device != Impl::Device::Open) return -1;
  Mix_Chunk* base = impl_->chunkFor(filename);
  if (!base) return -1;
  Mix_Chunk* chunk = impl_->pitchedChunkFor(filename, base, pitchKey(pitch));

  // Volume and panning go on the channel before it starts, so the first samples already sound right.
  int channel = Impl::channelToUse();
  if (channel < 0) return -1;
  Mix_Volume(channel, volumeFor(gain));
  auto [left, right] = panningFor(pan);
  Mix_SetPanning(channel, left, right);
  return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void AudioEngine::stopAllEffects() {
  if (isDeviceOpen()) Mix_HaltChannel(-1);
}

void AudioEngine::pauseAllEffects() {
  if (isDeviceOpen()) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
  if (isDeviceOpen()) Mix_Resume(-1);
}

void AudioEngine::pauseBackgroundMusic() {
  if (isDeviceOpen()) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  if (isDeviceOpen()) Mix_ResumeMusic();
}

void AudioEngine::end() { impl_->close(); }

}  // namespace tl
