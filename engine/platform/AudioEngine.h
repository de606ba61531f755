#pragma once
// Sound effects over SDL_mixer. Pitch is done by resampling into cached chunks (SDL_mixer has none).
// The mixer library is opened at run time, on a thread of its own: start() (or the first play) begins it and
// returns at once, effects asked for before are decoded there, and an effect played before the device is up plays
// nothing (opening takes some milliseconds). Without the library or a device every call still works silently.
#include <functional>
#include <memory>
#include <string>

namespace tl {

class AudioEngine {
 public:
  static AudioEngine& getInstance();

  // Loads and decodes an effect by asset name (looked up through FileUtils); false when its file is missing.
  // With the device up it decodes at once and a file that does not decode is false too; before, the effect is
  // decoded by the opening (see start) and a file that does not decode is reported then.
  bool preloadEffect(const std::string& filename);
  // Plays once; pitch 1 is natural, pan −1 left..1 right, gain 0..1. Answers a channel id, or −1 when nothing plays
  // (also while the device is still opening).
  int playEffect(const std::string& filename, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                 float gain = 1.0f);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // Frees every chunk and closes the device (after an opening under way has finished); later calls reopen it.
  void end();

  // Starts opening the device if it is not open or opening; playEffect does too. A caller that preloads effects
  // early starts it when opening it no longer competes with more urgent work (loading libraries on two threads
  // at once has each wait for the other).
  void start();
  // Blocks until an opening under way, with the effects asked for so far, is done; answers isDeviceOpen().
  // For tests and deterministic runs; a frame never needs it.
  bool waitUntilReady();
  // Test seam: runs on the opening thread before anything else there (a test holds the opening in it to see the
  // calls made meanwhile); empty to remove. Set it while nothing is opening.
  void setOpeningHookForTesting(std::function<void()> hook);

  // How many effects were started (played or silent), for tests. Every playEffect call counts, also one
  // whose file is missing or that came before the device was up.
  int getPlayCount() const { return playCount_; }
  // True while an audio device is open (false before the first call, while opening, after end(), and with no
  // device or no mixer library).
  bool isDeviceOpen() const;

 private:
  struct Impl;
  AudioEngine();
  ~AudioEngine();
  std::unique_ptr<Impl> impl_;
  int playCount_ = 0;
};

}  // namespace tl
