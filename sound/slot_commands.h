// The sound-slot commands, and the main window's handling of a completion notice.
#pragma once

#include "engine/call.h"
#include "engine/window.h"
#include "sound/sound_state.h"

namespace rokuro {

void EntryWaveFile(Call& call);
void EntryMidiFile(Call& call);
void PlaySound(Call& call);
void PauseSound(Call& call);
void StopSound(Call& call);

// A completion notice arrives at its window. Only the main window acts on one: when it concerns the
// latest play of the completion slot, that slot still plays in loop mode and the notice says the
// sound played to its end, the slot starts again from the beginning. Runs on the commands' thread.
void OnSoundNotice(const SoundNotice& notice, Window* mainWindow);

}  // namespace rokuro
