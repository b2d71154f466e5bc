// Fixed limits of the sound commands. Scripts can observe every one of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rokuro {

inline constexpr int kSoundSlotCount = 32;  // sound slots 0 to 31

inline constexpr int kWaveBufferLimit = 32;         // wave buffers one CREATE section can declare
inline constexpr size_t kWaveNameLimit = 31;        // bytes of a wave buffer's name
inline constexpr int32_t kWaveDataLimit = 65535;    // samples of the largest wave buffer
inline constexpr size_t kWaveHeaderSize = 44;       // the RIFF/WAVE header before the samples
inline constexpr uint32_t kWaveSampleRate = 22050;  // 8-bit mono samples per second

// Sounds are mixed at this rate into 16-bit stereo frames; a wave is held in memory in that form.
inline constexpr uint32_t kMixFrequency = 44100;
inline constexpr uint32_t kMixFrameBytes = 4;

// The largest wave file, and the most memory a wave may take once converted to the mixer's form:
// about 25 minutes (a longer wave, or one at a low rate that would grow past it, is refused).
inline constexpr uint64_t kWaveImageLimit = uint64_t{256} * 1024 * 1024;
// Sample rates a wave file may have; the mixer converts every one of them to kMixFrequency.
inline constexpr uint32_t kWaveRateLowest = 1000;
inline constexpr uint32_t kWaveRateHighest = 384000;
// The longest a MIDI file may play, in seconds; real songs take minutes.
inline constexpr double kMidiSecondsLimit = 24 * 60 * 60;

}  // namespace rokuro
