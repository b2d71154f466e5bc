// Wave images: the header layout and the initial samples.
#include "sound/wave_buffers.h"

#include <algorithm>

#include "engine/script_text.h"
#include "sound/sound_limits.h"

namespace rokuro {

// The list FindWaveBuffer searches; WaveBuf appends to it, so its order is declaration order.
WaveBufferList waveBuffers;

namespace {

// Both levels lie below 128, the midpoint of unsigned 8-bit PCM, so the wave swings only 27 steps.
constexpr uint8_t kLowSample = 100, kHighSample = 127;
constexpr int kRunLength = 20;

// Copies just the four letters, leaving out the literal's closing null.
void PutTag(uint8_t* at, const char (&tag)[5]) { std::copy(tag, tag + 4, at); }

// Low byte first: 0x1234 over two bytes becomes 0x34, 0x12.
void PutLittleEndian(uint8_t* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> MakeWaveImage(int32_t dataSize) {
  const uint32_t size = static_cast<uint32_t>(dataSize);
  std::vector<uint8_t> image(kWaveHeaderSize + size);
  uint8_t* h = image.data();
  PutTag(h + 0, "RIFF");
  // The RIFF size counts everything after its first 8 bytes: 36 header bytes plus the data, so 100
  // samples give 136.
  PutLittleEndian(h + 4, size + 36, 4);
  PutTag(h + 8, "WAVE");
  PutTag(h + 12, "fmt ");
  PutLittleEndian(h + 16, 16, 4);  // length of the format block
  PutLittleEndian(h + 20, 1, 2);   // PCM
  PutLittleEndian(h + 22, 1, 2);   // one channel
  PutLittleEndian(h + 24, kWaveSampleRate, 4);
  PutLittleEndian(h + 28, kWaveSampleRate, 4);  // bytes per second
  PutLittleEndian(h + 32, 1, 2);                // bytes per sample frame
  PutLittleEndian(h + 34, 8, 2);                // bits per sample
  PutTag(h + 36, "data");
  PutLittleEndian(h + 40, size, 4);
  // Samples 0-19 get 100, 20-39 get 127, 40 starts again at 100.
  for (uint32_t i = 0; i < size; ++i) h[kWaveHeaderSize + i] = (i / kRunLength) % 2 == 0 ? kLowSample : kHighSample;
  return image;
}

WaveBuffer* FindWaveBuffer(std::string_view name) {
  // The key is cut like the stored names, so a longer name still finds the buffer stored under its
  // first bytes.
  const std::string key = CutText(name, kWaveNameLimit);
  for (WaveBuffer& buffer : waveBuffers.buffers) {
    if (buffer.name == key) return &buffer;
  }
  return nullptr;
}

}  // namespace rokuro
