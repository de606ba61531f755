#include "engine/platform/AudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MixerLibrary.h"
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

// The device opens on the opener thread: loading the library, starting SDL's audio and the mixer and decoding the
// effects queued meanwhile. Until it reports Open or Silent the main thread touches neither the mixer nor the
// chunks; the opener hands them over by setting `device` under `mutex`, and the main thread joins it later.
struct AudioEngine::Impl {
  enum class Device { Closed, Opening, Open, Silent };

  struct Pitched {
    Mix_Chunk* chunk = nullptr;
    std::vector<Uint8> samples;  // owned here; Mix_QuickLoad_RAW does not copy
  };
  struct Queued {
    std::string filename;
    std::string path;  // resolved on the main thread: the search paths are the main thread's
  };

  std::mutex mutex;  // guards `device` and `queued`; the opener's results are published with `device`
  std::atomic<Device> device{Device::Closed};
  std::vector<Queued> queued;
  // An SDL thread rather than a std::thread: SDL keeps per-thread state (its error text) that it frees only when
  // one of its own threads ends.
  SDL_Thread* opener = nullptr;
  std::function<void()> openingHook;
  std::function<void()> hookOfThisOpening;  // copied at the start, read by the opener only

  const MixerLibrary* mix = nullptr;
  Uint16 format = 0;
  int channels = 0;
  std::map<std::string, Mix_Chunk*> chunks;  // null: the file could not be loaded
  std::map<std::pair<std::string, int>, Pitched> pitched;
  std::set<std::string> readableSilently;

  std::mutex warnedMutex;  // both threads report bad files
  std::set<std::string> warned;

  void warnOnce(const std::string& filename, const std::string& message) {
    std::lock_guard<std::mutex> lock(warnedMutex);
    if (warned.insert(filename).second) TL_LOG_WARN("audio: " + message);
  }

  void start() {
    if (device.load() != Device::Closed) return;
    reap(true);
    device = Device::Opening;
    hookOfThisOpening = openingHook;
    opener = SDL_CreateThread(&Impl::runOpener, "audio-open", this);
    if (!opener) openInBackground();  // no thread to be had: open here rather than never
  }

  static int runOpener(void* data) {
    auto* self = static_cast<Impl*>(data);
    if (self->hookOfThisOpening) self->hookOfThisOpening();
    self->openInBackground();
    return 0;
  }

  // Joins an opener that has finished (or waits for one still at work when `wait`).
  void reap(bool wait) {
    if (!opener) return;
    if (wait || device.load() != Device::Opening) {
      SDL_WaitThread(opener, nullptr);
      opener = nullptr;
    }
  }

  void finishOpening(Device outcome) {
    std::lock_guard<std::mutex> lock(mutex);
    queued.clear();
    device = outcome;
  }

  void openInBackground() {
    std::string error;
    mix = MixerLibrary::load(error);
    if (!mix) {
      TL_LOG_WARN("audio: SDL_mixer could not be loaded (" + error + "); running without sound");
      finishOpening(Device::Silent);
      return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      TL_LOG_INFO(std::string("audio: no audio device (") + SDL_GetError() + "); sound stays silent");
      finishOpening(Device::Silent);
      return;
    }
    mix->Init(MIX_INIT_MP3);
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      TL_LOG_INFO(std::string("audio: cannot open the audio device (") + Mix_GetError() + "); sound stays silent");
      mix->Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      finishOpening(Device::Silent);
      return;
    }
    int frequency = 0;
    mix->QuerySpec(&frequency, &format, &channels);
    mix->AllocateChannels(kMixChannels);
    // Effects asked for while this ran, until none is left; the last look and the hand-over are one step.
    for (;;) {
      std::vector<Queued> batch;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (queued.empty()) {
          device = Device::Open;
          return;
        }
        batch.swap(queued);
      }
      for (const Queued& effect : batch)
        if (!chunks.count(effect.filename)) chunks[effect.filename] = decode(effect.filename, effect.path);
    }
  }

  Mix_Chunk* decode(const std::string& filename, const std::string& path) {
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
      chunk = mix->LoadWAV_RW(file, 1);
      if (!chunk) warnOnce(filename, "cannot decode \"" + path + "\": " + Mix_GetError());
    } else {
      warnOnce(filename, "cannot open \"" + path + "\"");
    }
    return chunk;
  }

  std::string pathOf(const std::string& filename) {
    std::string path = FileUtils::getInstance().fullPathForFilename(filename);
    if (path.empty()) warnOnce(filename, "sound file not found: \"" + filename + "\"");
    return path;
  }

  // The decoded effect, loaded on first use; null when it cannot be read or decoded. Device open only.
  Mix_Chunk* chunkFor(const std::string& filename) {
    if (auto it = chunks.find(filename); it != chunks.end()) return it->second;
    const std::string path = pathOf(filename);
    Mix_Chunk* chunk = path.empty() ? nullptr : decode(filename, path);
    chunks[filename] = chunk;
    return chunk;
  }

  // Until the device is up the effect waits in the queue; false when its file is missing. Answers nothing once
  // the device is open or silent.
  std::optional<bool> queueUntilOpen(const std::string& filename) {
    std::lock_guard<std::mutex> lock(mutex);
    const Device now = device.load();
    if (now != Device::Closed && now != Device::Opening) return std::nullopt;
    std::string path = pathOf(filename);
    if (path.empty()) return false;
    queued.push_back({filename, std::move(path)});
    return true;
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
    copy.chunk = mix->QuickLoad_RAW(copy.samples.data(), static_cast<Uint32>(copy.samples.size()));
    if (!copy.chunk) return base;
    Mix_Chunk* chunk = copy.chunk;
    pitched.emplace(std::make_pair(filename, key), std::move(copy));
    return chunk;
  }

  bool isPlaying(const Mix_Chunk* chunk) const {
    for (int channel = 0; channel < kMixChannels; ++channel)
      if (mix->Playing(channel) && mix->GetChunk(channel) == chunk) return true;
    return false;
  }

  void dropIdlePitched() {
    for (auto it = pitched.begin(); it != pitched.end();) {
      if (isPlaying(it->second.chunk)) {
        ++it;
        continue;
      }
      mix->FreeChunk(it->second.chunk);
      it = pitched.erase(it);
    }
  }

  // A free channel, or the one that has played longest when all are busy.
  int channelToUse() const {
    int channel = mix->GroupAvailable(-1);
    if (channel < 0) {
      channel = mix->GroupOldest(-1);
      if (channel >= 0) mix->HaltChannel(channel);
    }
    return channel;
  }

  // The mixer, when the device is open; null otherwise. Joins a finished opener on the way.
  const MixerLibrary* openMixer() {
    reap(false);
    return device.load() == Device::Open ? mix : nullptr;
  }

  void close() {
    reap(true);
    if (device.load() == Device::Open) {
      mix->HaltChannel(-1);
      mix->HaltMusic();
      for (auto& [key, copy] : pitched) mix->FreeChunk(copy.chunk);
      for (auto& [name, chunk] : chunks)
        if (chunk) mix->FreeChunk(chunk);
      mix->CloseAudio();
      mix->Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    pitched.clear();
    chunks.clear();
    queued.clear();
    readableSilently.clear();
    {
      std::lock_guard<std::mutex> lock(warnedMutex);
      warned.clear();
    }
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

bool AudioEngine::isDeviceOpen() const { return impl_->device.load() == Impl::Device::Open; }

void AudioEngine::start() { impl_->start(); }

void AudioEngine::setOpeningHookForTesting(std::function<void()> hook) { impl_->openingHook = std::move(hook); }

bool AudioEngine::waitUntilReady() {
  impl_->reap(true);
  return isDeviceOpen();
}

bool AudioEngine::preloadEffect(const std::string& filename) {
  if (std::optional<bool> queued = impl_->queueUntilOpen(filename)) return *queued;
  if (!impl_->openMixer()) return impl_->silentlyReadable(filename);
  return impl_->chunkFor(filename) != nullptr;
}

int AudioEngine::playEffect(const std::string& filename, bool loop, float pitch, float pan, float gain) {
  ++playCount_;
  impl_->start();
  const MixerLibrary* mix = impl_->openMixer();
  if (!mix) return -1;
  Mix_Chunk* base = impl_->chunkFor(filename);
  if (!base) return -1;
  Mix_Chunk* chunk = impl_->pitchedChunkFor(filename, base, pitchKey(pitch));

  // Volume and panning go on the channel before it starts, so the first samples already sound right.
  int channel = impl_->channelToUse();
  if (channel < 0) return -1;
  mix->Volume(channel, volumeFor(gain));
  auto [left, right] = panningFor(pan);
  mix->SetPanning(channel, left, right);
  return mix->PlayChannel(channel, chunk, loop ? -1 : 0);
}

void AudioEngine::stopAllEffects() {
  if (const MixerLibrary* mix = impl_->openMixer()) mix->HaltChannel(-1);
}

void AudioEngine::pauseAllEffects() {
  if (const MixerLibrary* mix = impl_->openMixer()) mix->Pause(-1);
}

void AudioEngine::resumeAllEffects() {
  if (const MixerLibrary* mix = impl_->openMixer()) mix->Resume(-1);
}

void AudioEngine::pauseBackgroundMusic() {
  if (const MixerLibrary* mix = impl_->openMixer()) mix->PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  if (const MixerLibrary* mix = impl_->openMixer()) mix->ResumeMusic();
}

void AudioEngine::end() { impl_->close(); }

}  // namespace tl
