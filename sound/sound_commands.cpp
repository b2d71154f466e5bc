// The sound subsystem's one table of commands.
#include "sound/sound_commands.h"

#include <climits>

#include "engine/command_table.h"
#include "engine/error_number.h"
#include "sound/slot_commands.h"
#include "sound/sound_limits.h"
#include "sound/sound_state.h"
#include "sound/wave_buffer_commands.h"

namespace rokuro {

namespace {

// The literal ranges the handlers refuse, for the author's check.
constexpr ArgumentRange kSlot = {0, 0, kSoundSlotCount - 1, kErrRange};
// Argument 1, the play mode, must lie from kPlayWait to kPlayLoop (-1 to 1), the same bounds
// PlaySound itself refuses with the range error.
constexpr ArgumentRange kMode = {1, kPlayWait, kPlayLoop, kErrRange};
constexpr ArgumentRange kSlotOnly[] = {kSlot};
constexpr ArgumentRange kSlotAndMode[] = {kSlot, kMode};
// A wave buffer's size, argument 1, runs from 1 to kWaveDataLimit (65535) samples, and outside
// that it fails with the buffer-size error rather than the range error.
constexpr ArgumentRange kWaveSize[] = {{1, 1, kWaveDataLimit, kErrWaveBufferSize}};
constexpr ArgumentRange kWaveMode[] = {kMode};
// The upper bound is INT32_MAX, so this check refuses only a negative sample position.
constexpr ArgumentRange kWavePosition = {1, 0, INT32_MAX, kErrRange};
constexpr ArgumentRange kWavePositionOnly[] = {kWavePosition};
// A sample for SetWaveBuf must fit a signed byte, -128 to 127.
constexpr ArgumentRange kWaveSample[] = {kWavePosition, {2, -128, 127, kErrRange}};

// Each row gives a command's name, its handler, its table flags, its least and most argument
// counts, its argument letters and the literal ranges to check; rows with no ranges check nothing.
const CommandRow kSoundCommands[] = {
    {"EntryWaveFile", EntryWaveFile, kRunTime | kCreate, {2, 2}, "nr", kSlotOnly},
    {"EntryMidiFile", EntryMidiFile, kRunTime | kCreate, {2, 2}, "nr", kSlotOnly},
    {"PlaySound", PlaySound, kRunTime, {2, 2}, "nn", kSlotAndMode},
    {"PauseSound", PauseSound, kRunTime, {1, 1}, "n", kSlotOnly},
    {"StopSound", StopSound, kRunTime, {1, 1}, "n", kSlotOnly},
    {"WaveBuf", WaveBuf, kCreate, {2, 2}, "Wn", kWaveSize},
    {"PlayWaveBuf", PlayWaveBuf, kRunTime, {2, 2}, "wn", kWaveMode},
    {"StopWaveBuf", StopWaveBuf, kRunTime, {0, 0}, ""},
    {"SetWaveBuf", SetWaveBuf, kRunTime, {3, 3}, "wnn", kWaveSample},
    {"GetWaveBuf", GetWaveBuf, kRunTime | kValueFunction, {2, 2}, "wn", kWavePositionOnly},
    {"SaveWaveBuf", SaveWaveBuf, kRunTime, {1, 1}, "w"},
};

}  // namespace

void RegisterSoundCommands() { RegisterCommands(kSoundCommands); }

}  // namespace rokuro
