#pragma once
// What the host's own screens (the consent box, the cross-promotion) take from the running game: the theme and
// the button sounds. The host folder sits below the game's data, so the game database installs its look when
// it is made; until then (a test, a tool, the start-up before the data is in) the screens show the light theme
// and stay silent.
#include "game/data/SoundEffect.h"

class HostLook {
 public:
  virtual ~HostLook() = default;
  virtual bool lightsOn() const = 0;
  virtual void playSound(SoundEffect effect) = 0;

  // The installed look, or null.
  static HostLook* current();
  // Installs `look` (not owned; it must outlive its use); null goes back to the light theme without sounds.
  static void install(HostLook* look);
};

// The theme of the host's screens: the installed look's, the light one without.
inline bool hostLightsOn() {
  const HostLook* look = HostLook::current();
  return !look || look->lightsOn();
}

// Plays `effect` through the installed look; nothing without one.
inline void hostPlaySound(SoundEffect effect) {
  if (HostLook* look = HostLook::current()) look->playSound(effect);
}
