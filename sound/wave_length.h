// What a RIFF wave file holds, read from its format and data chunks: its form and how long it
// plays, from the samples present (the header's own byte rate and sizes are not trusted).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace rokuro {

// A wave the devices play.
struct WaveSound {
  uint16_t format = 0;  // 1 PCM, 2 MS ADPCM, 3 floating point, 6 A-law, 7 mu-law, 0x11 IMA ADPCM
  uint16_t channels = 0;
  uint32_t rate = 0;    // frames per second, kWaveRateLowest to kWaveRateHighest
  uint64_t frames = 0;  // whole frames in the data the image holds

  double Seconds() const { return static_cast<double>(frames) / rate; }
  // The memory it takes converted to the mixer's rate and frames.
  uint64_t MixedBytes() const;
};

// The wave in a RIFF/WAVE image. Nothing for an image without a usable format or data chunk, of a
// format the devices do not decode, with a rate outside kWaveRateLowest to kWaveRateHighest, or
// that would take more than kWaveImageLimit bytes converted. Every read is inside the image.
std::optional<WaveSound> ReadWaveSound(std::span<const uint8_t> image);

// Seconds of sound in a wave image the devices play; nothing when ReadWaveSound refuses it.
std::optional<double> WaveFileSeconds(std::span<const uint8_t> image);

}  // namespace rokuro
