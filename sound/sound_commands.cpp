// The sound subsystem's one table of commands.
#include "sound/sound_commands.h"

#include "engine/command_table.h"
#include "sound/slot_commands.h"
#include "sound/wave_buffer_commands.h"

namespace rokuro {

namespace {

const CommandRow kSoundCommands[] = {
    {"EntryWaveFile", EntryWaveFile, kRunTime | kCreate},
    {"EntryMidiFile", EntryMidiFile, kRunTime | kCreate},
    {"PlaySound", PlaySound, kRunTime},
    {"PauseSound", PauseSound, kRunTime},
    {"StopSound", StopSound, kRunTime},
    {"WaveBuf", WaveBuf, kCreate},
    {"PlayWaveBuf", PlayWaveBuf, kRunTime},
    {"StopWaveBuf", StopWaveBuf, kRunTime},
    {"SetWaveBuf", SetWaveBuf, kRunTime},
    {"GetWaveBuf", GetWaveBuf, kRunTime | kValueFunction},
    {"SaveWaveBuf", SaveWaveBuf, kRunTime},
};

}  // namespace

void RegisterSoundCommands() { RegisterCommands(kSoundCommands); }

}  // namespace rokuro
