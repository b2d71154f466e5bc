// Wave buffers: declared in CREATE, played from memory, read and written one sample at a time, saved
// whole to the open byte file.
#include "sound/wave_buffer_commands.h"

#include <cstdint>
#include <span>
#include <string>

#include "engine/call.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "engine/script_text.h"
#include "files/byte_file.h"
#include "sound/sound_state.h"
#include "sound/wave_buffers.h"

namespace rokuro {

namespace {

std::string ResolvedName(Call& call) { return call.ResolvedText(0); }

// The buffer of that name, or error 56.
WaveBuffer* NamedBuffer(Call& call, std::string_view name) {
  WaveBuffer* buffer = FindWaveBuffer(name);
  if (!buffer) call.Fail(kErrNoWaveBuffer, "\"" + std::string(name) + "\"");
  return buffer;
}

// Sample `index` of the buffer, or error 57 when the index is at or beyond its data size.
uint8_t* Sample(Call& call, WaveBuffer& buffer, int32_t index) {
  if (static_cast<size_t>(index) + kWaveHeaderSize >= buffer.image.size()) {
    call.Fail(kErrWavePosition, "sample " + std::to_string(index) + " of \"" + buffer.name + "\", which has " +
                                    std::to_string(buffer.image.size() - kWaveHeaderSize));
    return nullptr;
  }
  return &buffer.image[kWaveHeaderSize + static_cast<size_t>(index)];
}

}  // namespace

// The name is taken as written, cut to its 31 bytes like every text of CREATE; names may repeat,
// and then only the first buffer of a name is ever found.
void WaveBuf(Call& call) {
  if (waveBuffers.buffers.size() >= kWaveBufferLimit) {
    call.Fail(kErrTooManyWaveBuffers);
    return;
  }
  const std::string name = CutText(call.Text(0), kWaveNameLimit);
  int32_t values[2] = {};
  call.Ints(1, 1, values);
  if (ErrorPending()) return;
  const int32_t size = values[1];
  if (size < 1 || size > kWaveDataLimit) {
    call.Fail(kErrWaveBufferSize, "size " + std::to_string(size));
    return;
  }
  waveBuffers.buffers.push_back({name, MakeWaveImage(size)});
}

// Mode -1 waits for the end, 0 plays once, 1 loops; each replaces what the player was playing. The
// player takes a copy of the samples as they are now. An unknown name does nothing.
void PlayWaveBuf(Call& call) {
  const std::string name = ResolvedName(call);
  int32_t values[2] = {};
  call.Ints(1, 1, values);
  if (ErrorPending()) return;
  const int32_t mode = values[1];
  if (mode < kPlayWait || mode > kPlayLoop) {
    call.Fail(kErrRange, "mode " + std::to_string(mode) + " is not -1 to 1");
    return;
  }
  const WaveBuffer* buffer = FindWaveBuffer(name);
  if (!buffer) return;
  const uint64_t play = ++sound.lastPlay;
  if (Device().PlayImage(buffer->image, play, mode == kPlayLoop) && mode == kPlayWait) {
    WaitForPlayToEnd(kImageVoice, play);
  }
}

// Stops only what PlayWaveBuf started; the sound slots play on. Without a device nothing plays, and
// none is opened just to stop nothing.
void StopWaveBuf(Call&) {
  if (sound.device) sound.device->StopImage();
}

void SetWaveBuf(Call& call) {
  const std::string name = ResolvedName(call);
  int32_t values[3] = {};
  call.Ints(1, 2, values);
  if (ErrorPending()) return;
  const int32_t index = values[1], value = values[2];
  if (index < 0 || value < -128 || value > 127) {
    call.Fail(kErrRange, index < 0 ? "sample " + std::to_string(index) + " is below 0"
                                   : "value " + std::to_string(value) + " is not -128 to 127");
    return;
  }
  WaveBuffer* buffer = NamedBuffer(call, name);
  if (!buffer) return;
  if (uint8_t* sample = Sample(call, *buffer, index)) *sample = static_cast<uint8_t>(value & 0xFF);
}

// The sample as a signed number: a stored 200 reads as -56.
void GetWaveBuf(Call& call) {
  const std::string name = ResolvedName(call);
  int32_t values[2] = {};
  call.Ints(1, 1, values);
  if (ErrorPending()) return;
  const int32_t index = values[1];
  if (index < 0) {
    call.Fail(kErrRange, "sample " + std::to_string(index) + " is below 0");
    return;
  }
  WaveBuffer* buffer = NamedBuffer(call, name);
  if (!buffer) return;
  if (const uint8_t* sample = Sample(call, *buffer, index)) call.Result(static_cast<int8_t>(*sample));
}

// The whole image at the open file's current position; the file stays open. A write that fails sets
// no error: the user is told that the file could not be saved, and the script goes on.
void SaveWaveBuf(Call& call) {
  const std::string name = ResolvedName(call);
  if (!ByteFileIsOpen()) {
    call.Fail(kErrNoOpenFile);
    return;
  }
  if (const WaveBuffer* buffer = NamedBuffer(call, name)) WriteByteFileAtCurrent(std::span(buffer->image));
}

}  // namespace rokuro
