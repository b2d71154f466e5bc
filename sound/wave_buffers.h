// The wave buffers: named wave-file images in memory, 8-bit mono at 22050 samples per second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rokuro {

struct WaveBuffer {
  std::string name;            // at most kWaveNameLimit bytes
  std::vector<uint8_t> image;  // the 44-byte header, then one unsigned byte per sample
};

struct WaveBufferList {
  std::vector<WaveBuffer> buffers;  // in declaration order
};

extern WaveBufferList waveBuffers;

// A new image of `dataSize` samples: the header, then runs of twenty samples of 100 and twenty of
// 127 (a quiet square wave), the last run cut where the data ends.
std::vector<uint8_t> MakeWaveImage(int32_t dataSize);

// The first buffer of that name in declaration order, or nullptr. Names are compared as stored, so a
// name is cut to kWaveNameLimit bytes before it is compared.
WaveBuffer* FindWaveBuffer(std::string_view name);

}  // namespace rokuro
