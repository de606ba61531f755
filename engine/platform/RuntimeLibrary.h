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

// A library's function table, filled once; `ok` only when every function was found.
template <typename Table>
struct Opened {
  Table library{};
  bool ok = false;
  std::string error;
};

// Opens `soname` and calls fill(lookup, table), where lookup(name, slot) fills one slot by the function's name.
// Every function must be there: the first one missing is named in the error.
template <typename Table, typename Fill>
Opened<Table> openTable(const char* soname, Fill fill) {
  Opened<Table> result;
  void* handle = open(soname, result.error);
  if (!handle) return result;
  auto lookup = [handle, soname, &result](const char* name, auto& slot) {
    resolve(handle, soname, name, slot, result.error);
  };
  fill(lookup, result.library);
  result.ok = result.error.empty();
  return result;
}

}  // namespace tl::runtime_library
