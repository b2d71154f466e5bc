// Registration of the sound commands.
#pragma once

namespace rokuro {

// The slot and wave-buffer commands into the run-time table, GetWaveBuf also as a value function,
// and WaveBuf, EntryWaveFile and EntryMidiFile into the main window's CREATE table.
void RegisterSoundCommands();

}  // namespace rokuro
