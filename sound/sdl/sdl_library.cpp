// Finds the functions with dlsym on the mixer's handle, which searches the libraries the mixer
// depends on (SDL itself) as well.
#include "sound/sdl/sdl_library.h"

#include <dlfcn.h>

#include <optional>

namespace rokuro {

namespace {

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

std::optional<SdlLibrary> Load() {
  // The handle is never closed: SDL keeps threads and hooks of its own while the program runs.
  void* handle = dlopen(ROKURO_SDL_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::nullopt;
  SdlLibrary library;
  bool found = true;
#define ROKURO_SDL_FIND(name) found = found && Find(handle, #name, library.name);
  ROKURO_SDL_FUNCTIONS(ROKURO_SDL_FIND)
#undef ROKURO_SDL_FIND
  if (!found) return std::nullopt;
  return library;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary() {
  static const std::optional<SdlLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace rokuro
