// How long a RIFF wave file plays, read from its format and data chunks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace rokuro {

// Seconds of sound in a RIFF/WAVE image: the data chunk's bytes (as far as the image holds them)
// over the format's bytes per second. Nothing for an image without a usable format or data chunk.
std::optional<double> WaveFileSeconds(std::span<const uint8_t> image);

}  // namespace rokuro
