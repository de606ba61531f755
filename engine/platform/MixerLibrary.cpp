#include "engine/platform/MixerLibrary.h"

#include <SDL2/SDL_loadso.h>

#include <cstdlib>
#include <mutex>

namespace tl {
namespace {

// The soname, never a path: the dynamic loader's own search finds the system's copy.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";
constexpr const char* kMissingSoname = "libSDL2_mixer-pretend-missing.so.0";

template <typename Function>
bool resolve(void* handle, const char* name, Function& slot, std::string& error) {
  slot = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
  if (!slot && error.empty()) error = std::string("no ") + name + " in " + kSoname;
  return slot != nullptr;
}

struct Loaded {
  MixerLibrary library{};
  bool ok = false;
  std::string error;
};

Loaded loadOnce() {
  Loaded result;
  const char* soname = std::getenv(MixerLibrary::kPretendMissingVariable) ? kMissingSoname : kSoname;
  void* handle = SDL_LoadObject(soname);
  if (!handle) {
    result.error = SDL_GetError();
    return result;
  }
  MixerLibrary& m = result.library;
  std::string& e = result.error;
  // Every function must be there; `&` rather than `&&` so that the first missing one is named.
  result.ok = resolve(handle, "Mix_Init", m.Init, e) & resolve(handle, "Mix_Quit", m.Quit, e) &
              resolve(handle, "Mix_OpenAudio", m.OpenAudio, e) & resolve(handle, "Mix_CloseAudio", m.CloseAudio, e) &
              resolve(handle, "Mix_QuerySpec", m.QuerySpec, e) &
              resolve(handle, "Mix_AllocateChannels", m.AllocateChannels, e) &
              resolve(handle, "Mix_LoadWAV_RW", m.LoadWAV_RW, e) &
              resolve(handle, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, e) &
              resolve(handle, "Mix_FreeChunk", m.FreeChunk, e) & resolve(handle, "Mix_Playing", m.Playing, e) &
              resolve(handle, "Mix_GetChunk", m.GetChunk, e) &
              resolve(handle, "Mix_GroupAvailable", m.GroupAvailable, e) &
              resolve(handle, "Mix_GroupOldest", m.GroupOldest, e) &
              resolve(handle, "Mix_HaltChannel", m.HaltChannel, e) & resolve(handle, "Mix_HaltMusic", m.HaltMusic, e) &
              resolve(handle, "Mix_Volume", m.Volume, e) & resolve(handle, "Mix_SetPanning", m.SetPanning, e) &
              resolve(handle, "Mix_PlayChannel", m.PlayChannel, e) & resolve(handle, "Mix_Pause", m.Pause, e) &
              resolve(handle, "Mix_Resume", m.Resume, e) & resolve(handle, "Mix_PauseMusic", m.PauseMusic, e) &
              resolve(handle, "Mix_ResumeMusic", m.ResumeMusic, e);
  // The handle stays open either way: chunks and the device outlive any caller, and a second load is free.
  return result;
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = loadOnce(); });
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace tl
