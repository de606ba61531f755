#pragma once
// The ten sound effects, one name per sound. The values are the effect numbers of the sound table (GameDB's
// _sfxDB, the generated files of the same names); None plays nothing.
enum class SoundEffect : int {
  None = -1,
  ButtonPress = 0,   // "buttonPress.mp3"
  ExpRepeat = 1,     // "expRepeat.mp3": the experience ring ticking up
  LevelStart = 2,    // "levelStart.mp3"
  LevelSuccess = 3,  // "levelSuccess.mp3": the solved board's celebration
  LevelUp = 4,       // "levelUp.mp3"
  LightsOff = 5,     // "lightsOff.mp3"
  LightsOn = 6,      // "lightsOn.mp3"
  PlacePipe = 7,     // "placePipe.mp3": a piece dropped or slid into place
  ButtonBack = 8,    // "buttonBack.mp3"
  FlowConnect = 9,   // "flowConnect.mp3": a drawn line reaching its dot
};

constexpr int soundEffectNumber(SoundEffect effect) { return static_cast<int>(effect); }
