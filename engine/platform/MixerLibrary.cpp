/*
 * Fills a table of SDL_mixer function pointers from the shared library at the first load() and
 * hands out the same table afterwards. Callers get either a complete table or null with a reason,
 * so they need not check single entries.
 */
#include "engine/platform/MixerLibrary.h"

#include <cstdlib>
#include <mutex>

#include "engine/platform/RuntimeLibrary.h"

namespace tl {
namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";
constexpr const char* kMissingSoname = "libSDL2_mixer-pretend-missing.so.0";

using Loaded = runtime_library::Opened<MixerLibrary>;

Loaded loadOnce() {
  // Only the variable's presence counts: setting it to "0" or to nothing still selects the missing
  // name.
  const char* soname = std::getenv(MixerLibrary::kPretendMissingVariable) ? kMissingSoname : kSoname;
  return runtime_library::openTable<MixerLibrary>(soname, [](auto& resolve, MixerLibrary& m) {
    resolve("Mix_Init", m.Init);
    resolve("Mix_Quit", m.Quit);
    resolve("Mix_OpenAudio", m.OpenAudio);
    resolve("Mix_CloseAudio", m.CloseAudio);
    resolve("Mix_QuerySpec", m.QuerySpec);
    resolve("Mix_AllocateChannels", m.AllocateChannels);
    resolve("Mix_LoadWAV_RW", m.LoadWAV_RW);
    resolve("Mix_QuickLoad_RAW", m.QuickLoad_RAW);
    resolve("Mix_FreeChunk", m.FreeChunk);
    resolve("Mix_Playing", m.Playing);
    resolve("Mix_GetChunk", m.GetChunk);
    resolve("Mix_GroupAvailable", m.GroupAvailable);
    resolve("Mix_GroupOldest", m.GroupOldest);
    resolve("Mix_HaltChannel", m.HaltChannel);
    resolve("Mix_HaltMusic", m.HaltMusic);
    resolve("Mix_Volume", m.Volume);
    resolve("Mix_SetPanning", m.SetPanning);
    resolve("Mix_PlayChannel", m.PlayChannel);
    resolve("Mix_Pause", m.Pause);
    resolve("Mix_Resume", m.Resume);
    resolve("Mix_PauseMusic", m.PauseMusic);
    resolve("Mix_ResumeMusic", m.ResumeMusic);
  });
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& error) {
  static std::once_flag once;
  static Loaded loaded;
  // The first outcome is kept, good or bad. After a failure later calls repeat the stored error
  // without trying again, and threads arriving during the first load wait for it.
  std::call_once(once, [] { loaded = loadOnce(); });
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.library;
}

}  // namespace tl
