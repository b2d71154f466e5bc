// A walk over the chunks of a RIFF wave image, every read inside the image.
#include "sound/wave_length.h"

#include <algorithm>
#include <cstring>

#include "sound/sound_limits.h"

namespace rokuro {

namespace {

enum : uint16_t {
  kPcm = 1,
  kMsAdpcm = 2,
  kFloat = 3,
  kALaw = 6,
  kMuLaw = 7,
  kImaAdpcm = 0x11,
  kExtensible = 0xFFFE,  // the real format is the first two bytes of its sub-format
};

uint32_t LittleEndian(const uint8_t* p, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

struct Format {
  uint16_t code = 0, channels = 0, blockAlign = 0, samplesPerBlock = 0;
  uint32_t rate = 0;
};

// The format chunk's fields, with an extensible format resolved to its sub-format.
std::optional<Format> ReadFormat(const uint8_t* chunk, uint64_t held) {
  if (held < 16) return std::nullopt;
  Format format;
  format.code = static_cast<uint16_t>(LittleEndian(chunk, 2));
  format.channels = static_cast<uint16_t>(LittleEndian(chunk + 2, 2));
  format.rate = LittleEndian(chunk + 4, 4);
  format.blockAlign = static_cast<uint16_t>(LittleEndian(chunk + 12, 2));
  if (format.code == kExtensible) {
    if (held < 40) return std::nullopt;
    format.code = static_cast<uint16_t>(LittleEndian(chunk + 24, 2));
  }
  if (format.code == kMsAdpcm || format.code == kImaAdpcm) {
    if (held < 20) return std::nullopt;
    format.samplesPerBlock = static_cast<uint16_t>(LittleEndian(chunk + 18, 2));
  }
  return format;
}

// Whole frames in `dataBytes`: a frame a block for samples of their own, a block's samples for the
// compressed formats (four bits a sample, so a block holds at most two a byte, and a few in its header).
std::optional<uint64_t> Frames(const Format& format, uint64_t dataBytes) {
  if (format.channels == 0 || format.blockAlign == 0) return std::nullopt;
  const uint64_t blocks = dataBytes / format.blockAlign;
  switch (format.code) {
    case kPcm:
    case kFloat:
    case kALaw:
    case kMuLaw: return blocks;
    case kMsAdpcm:
    case kImaAdpcm: {
      const uint64_t most = 2 * uint64_t{format.blockAlign} / format.channels + 2;
      if (format.samplesPerBlock == 0 || format.samplesPerBlock > most) return std::nullopt;
      return blocks * format.samplesPerBlock;
    }
    default: return std::nullopt;
  }
}

}  // namespace

uint64_t WaveSound::MixedBytes() const {
  const uint64_t mixedFrames = (frames * kMixFrequency + rate - 1) / rate;
  return mixedFrames * kMixFrameBytes;
}

std::optional<WaveSound> ReadWaveSound(std::span<const uint8_t> image) {
  if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 || std::memcmp(image.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::optional<Format> format;
  std::optional<uint64_t> dataBytes;
  size_t at = 12;
  while (image.size() - at >= 8 && !dataBytes) {
    const uint8_t* chunk = image.data() + at;
    const uint64_t length = LittleEndian(chunk + 4, 4);
    const uint64_t held = std::min<uint64_t>(length, image.size() - at - 8);  // what the image holds of it
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      format = ReadFormat(chunk + 8, held);
      if (!format) return std::nullopt;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      dataBytes = held;
    }
    at += 8 + held + (held & 1);  // chunks are padded to an even length
    if (at > image.size()) break;
  }
  if (!format || !dataBytes) return std::nullopt;
  if (format->rate < kWaveRateLowest || format->rate > kWaveRateHighest) return std::nullopt;
  const std::optional<uint64_t> frames = Frames(*format, *dataBytes);
  if (!frames) return std::nullopt;
  const WaveSound sound{format->code, format->channels, format->rate, *frames};
  if (sound.MixedBytes() > kWaveImageLimit) return std::nullopt;
  return sound;
}

std::optional<double> WaveFileSeconds(std::span<const uint8_t> image) {
  const std::optional<WaveSound> sound = ReadWaveSound(image);
  if (!sound) return std::nullopt;
  return sound->Seconds();
}

}  // namespace rokuro
