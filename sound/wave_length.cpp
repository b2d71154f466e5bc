// A walk over the chunks of a RIFF wave image, every read inside the image.
#include "sound/wave_length.h"

#include <algorithm>
#include <cstring>

namespace rokuro {

namespace {

uint32_t LittleEndian(const uint8_t* p, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

}  // namespace

std::optional<double> WaveFileSeconds(std::span<const uint8_t> image) {
  if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 || std::memcmp(image.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  uint32_t bytesPerSecond = 0, blockAlign = 0, channels = 0;
  std::optional<uint64_t> dataBytes;
  size_t at = 12;
  while (image.size() - at >= 8 && !dataBytes) {
    const uint8_t* chunk = image.data() + at;
    const uint64_t length = LittleEndian(chunk + 4, 4);
    const uint64_t held = std::min<uint64_t>(length, image.size() - at - 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (held < 16) return std::nullopt;
      channels = LittleEndian(chunk + 10, 2);
      bytesPerSecond = LittleEndian(chunk + 16, 4);
      blockAlign = LittleEndian(chunk + 20, 2);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      dataBytes = held;
    }
    at += 8 + held + (held & 1);  // chunks are padded to an even length
    if (at > image.size()) break;
  }
  if (!dataBytes || channels == 0 || bytesPerSecond == 0 || blockAlign == 0) return std::nullopt;
  return static_cast<double>(*dataBytes - *dataBytes % blockAlign) / bytesPerSecond;
}

}  // namespace rokuro
