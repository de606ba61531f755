#pragma once
// SDL_mixer, opened at run time instead of linked: the library and the codecs it pulls in (a few dozen shared
// objects) would otherwise be mapped and relocated before `main`, on the start-up's critical path. The audio
// engine opens it on its own thread once the window is up, and without it the game runs silent.
#include <SDL2/SDL_mixer.h>

#include <string>

namespace tl {

struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_GetChunk) GetChunk;
  decltype(&Mix_GroupAvailable) GroupAvailable;
  decltype(&Mix_GroupOldest) GroupOldest;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_SetPanning) SetPanning;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_ResumeMusic) ResumeMusic;

  // The system's SDL_mixer 2 by its fixed soname, opened once and kept for the life of the process; null when
  // it or one of the functions above is missing, with the reason in `error`. Thread-safe.
  static const MixerLibrary* load(std::string& error);

  // Test seam: the environment variable that makes load() look for a library no system has, so that the
  // missing-library path can be exercised in a tree that has SDL_mixer installed. Read at the first load().
  static constexpr const char* kPretendMissingVariable = "TL_PRETEND_NO_MIXER";
};

}  // namespace tl
