#pragma once
// A system library opened at run time by its fixed soname (never a path: the dynamic loader's own search finds
// the system's copy) and its functions looked up one by one, for the libraries kept off the start-up's link line.
#include <SDL2/SDL_loadso.h>

#include <string>

namespace tl::runtime_library {

// The library's handle, kept open for the life of the process; null with the reason in `error`.
inline void* open(const char* soname, std::string& error) {
  void* handle = SDL_LoadObject(soname);
  if (!handle) error = SDL_GetError();
  return handle;
}

// Fills `slot` with the function `name`; false (and, for the first one missing, the reason in `error`) without it.
template <typename Function>
bool resolve(void* handle, const char* soname, const char* name, Function& slot, std::string& error) {
  slot = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
  if (!slot && error.empty()) error = std::string("no ") + name + " in " + soname;
  return slot != nullptr;
}

}  // namespace tl::runtime_library
