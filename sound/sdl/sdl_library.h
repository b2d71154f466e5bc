// SDL and its mixer, loaded when the first device on the system's audio output starts: a program
// that plays no sound never maps them, nor the synthesiser, the decoders and the sound servers'
// clients they bring along.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace rokuro {

// Every SDL function the device calls.
// clang-format off
#define ROKURO_SDL_FUNCTIONS(X)                                                                            \
  X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_RWFromConstMem) X(Mix_OpenAudioDevice) \
  X(Mix_QuerySpec) X(Mix_Init) X(Mix_Quit) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_SetSoundFonts) \
  X(Mix_ChannelFinished) X(Mix_LoadWAV_RW) X(Mix_LoadMUSType_RW) X(Mix_FreeChunk) X(Mix_FreeMusic)       \
  X(Mix_PlayChannel) X(Mix_PlayMusic) X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_Pause) X(Mix_Resume)     \
  X(Mix_PauseMusic) X(Mix_ResumeMusic)
// clang-format on

// The functions, as found in the loaded libraries, under their own names.
struct SdlLibrary {
#define ROKURO_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  ROKURO_SDL_FUNCTIONS(ROKURO_SDL_MEMBER)
#undef ROKURO_SDL_MEMBER
};

// The mixer's library (ROKURO_SDL_MIXER_LIBRARY, the name the build linked against), loaded on the
// first call and kept until the program ends. nullptr when it or one of the functions is missing,
// which the device takes as a system without audio output.
const SdlLibrary* LoadSdlLibrary();

}  // namespace rokuro
