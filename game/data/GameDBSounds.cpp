// The ten sound effects, by effect number (SoundEffect names them).
#include "engine/platform/AudioEngine.h"
#include "game/data/GameDB.h"

const std::array<const char*, 10> GameDB::_sfxDB = {
    "buttonPress.mp3",   // 0
    "expRepeat.mp3",     // 1
    "levelStart.mp3",    // 2
    "levelSuccess.mp3",  // 3
    "levelUp.mp3",       // 4
    "lightsOff.mp3",     // 5
    "lightsOn.mp3",      // 6
    "placePipe.mp3",     // 7
    "buttonBack.mp3",    // 8
    "flowConnect.mp3",   // 9
};

void GameDB::preloadSounds() {
  for (const char* file : _sfxDB) tl::AudioEngine::getInstance().preloadEffect(file);
}

void GameDB::playSE(int n) { playSE(n, 1.0f); }

void GameDB::playSE(int n, float pitch) {
  // -1 is how callers say "no sound here"; any other number outside the table is treated the same.
  if (!audioEnabled || n < 0 || n >= static_cast<int>(_sfxDB.size())) return;
  tl::AudioEngine::getInstance().playEffect(_sfxDB[n], false, pitch, 0.0f, 1.0f);
}
