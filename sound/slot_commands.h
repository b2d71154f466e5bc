// The sound-slot commands, and the main window's handling of a completion notice.
#pragma once

#include <string_view>

#include "engine/window.h"
#include "sound/sound_state.h"

namespace rokuro {

void EntryWaveFile(Window* window, std::string_view args);
void EntryMidiFile(Window* window, std::string_view args);
void PlaySound(Window* window, std::string_view args);
void PauseSound(Window* window, std::string_view args);
void StopSound(Window* window, std::string_view args);

// A completion notice arrives at its window. Only the main window acts on one: when it concerns the
// latest play of the completion slot, that slot still plays in loop mode and the notice says the
// sound played to its end, the slot starts again from the beginning. Runs on the commands' thread.
void OnSoundNotice(const SoundNotice& notice, Window* mainWindow);

}  // namespace rokuro
