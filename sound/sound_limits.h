// Fixed limits of the sound commands. Scripts can observe every one of them.
#pragma once

#include <cstdint>

namespace rokuro {

inline constexpr int kSoundSlotCount = 32;  // sound slots 0 to 31

inline constexpr int kWaveBufferLimit = 32;         // wave buffers one CREATE section can declare
inline constexpr size_t kWaveNameLimit = 31;        // bytes of a wave buffer's name
inline constexpr int32_t kWaveDataLimit = 65535;    // samples of the largest wave buffer
inline constexpr size_t kWaveHeaderSize = 44;       // the RIFF/WAVE header before the samples
inline constexpr uint32_t kWaveSampleRate = 22050;  // 8-bit mono samples per second

}  // namespace rokuro
