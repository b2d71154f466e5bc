// The sound subsystem's one table of commands.
#include "sound/sound_commands.h"

#include "engine/command_table.h"
#include "sound/slot_commands.h"
#include "sound/wave_buffer_commands.h"

namespace rokuro {

namespace {

const CommandRow kSoundCommands[] = {
    {"EntryWaveFile", EntryWaveFile, kRunTime | kCreate, {2, 2}},
    {"EntryMidiFile", EntryMidiFile, kRunTime | kCreate, {2, 2}},
    {"PlaySound", PlaySound, kRunTime, {2, 2}},
    {"PauseSound", PauseSound, kRunTime, {1, 1}},
    {"StopSound", StopSound, kRunTime, {1, 1}},
    {"WaveBuf", WaveBuf, kCreate, {2, 2}},
    {"PlayWaveBuf", PlayWaveBuf, kRunTime, {2, 2}},
    {"StopWaveBuf", StopWaveBuf, kRunTime, {0, 0}},
    {"SetWaveBuf", SetWaveBuf, kRunTime, {3, 3}},
    {"GetWaveBuf", GetWaveBuf, kRunTime | kValueFunction, {2, 2}},
    {"SaveWaveBuf", SaveWaveBuf, kRunTime, {1, 1}},
};

}  // namespace

void RegisterSoundCommands() { RegisterCommands(kSoundCommands); }

}  // namespace rokuro
