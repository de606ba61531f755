#pragma once
// Sound effects over SDL_mixer. Pitch is done by resampling into cached chunks (SDL_mixer has none).
// With no audio device every call still works and plays nothing.
#include <memory>
#include <string>

namespace tl {

class AudioEngine {
 public:
  static AudioEngine& getInstance();

  // Loads and decodes an effect by asset name (looked up through FileUtils); false when it cannot be read.
  bool preloadEffect(const std::string& filename);
  // Plays once; pitch 1 is natural, pan −1 left..1 right, gain 0..1. Answers a channel id, or −1 when nothing plays.
  int playEffect(const std::string& filename, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                 float gain = 1.0f);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // Frees every chunk and closes the device; later calls reopen it lazily.
  void end();

  // How many effects were started (played or silent), for tests. Every playEffect call counts, also one
  // whose file is missing.
  int getPlayCount() const { return playCount_; }
  // True while an audio device is open (false before the first call, after end(), and with no device).
  bool isDeviceOpen() const;

 private:
  struct Impl;
  AudioEngine();
  ~AudioEngine();
  std::unique_ptr<Impl> impl_;
  int playCount_ = 0;
};

}  // namespace tl
