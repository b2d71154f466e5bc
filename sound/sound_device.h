// What the sound commands ask of a sound device: the operations of a multimedia device per slot,
// and one player of in-memory wave images.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "sound/sound_limits.h"

namespace rokuro {

// A device has one voice per sound slot and one more, the player of wave images.
inline constexpr int kImageVoice = kSoundSlotCount;
inline constexpr int kVoiceCount = kSoundSlotCount + 1;

enum class SoundKind { kWave, kMidi };

// Every operation runs on the thread of the commands. An end report runs on the device's own
// thread; whoever installs one must hand it over to the commands' thread before acting on it.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // Opens the file (code page 932 name) in the slot: false when it is missing, no regular file, or
  // cannot be decoded as that kind. The slot is closed when this is called.
  virtual bool Open(int slot, SoundKind kind, const std::string& path) = 0;
  // Plays the slot's sound from its beginning as play number `play`; a play already running there
  // ends without a report. When this play reaches its end, `onEnd` (if any) runs on the device's
  // thread; a stop, seek, new play or close ends it without.
  virtual bool Play(int slot, uint64_t play, std::function<void()> onEnd) = 0;
  virtual bool Pause(int slot) = 0;
  // Continues a paused play; accepted without effect when nothing is paused.
  virtual bool Resume(int slot) = 0;
  virtual bool Stop(int slot) = 0;
  // Back to the start, silent, like a stop.
  virtual bool Seek(int slot) = 0;
  virtual void Close(int slot) = 0;

  // Plays a wave image from memory as play number `play`, replacing what this player plays; false
  // when the image cannot be decoded. `loop` repeats it until StopImage or the next PlayImage.
  virtual bool PlayImage(std::span<const uint8_t> image, uint64_t play, bool loop) = 0;
  virtual void StopImage() = 0;

  // Returns when play `play` of the slot (or of the image player, slot kImageVoice) has ended, when
  // `abort` is set (another thread may set it), or when `atMost` has passed, without handling any
  // window message. False only when the time ran out first.
  virtual bool WaitForEnd(int slot, uint64_t play, const std::atomic<bool>& abort,
                          std::chrono::milliseconds atMost) = 0;
};

}  // namespace rokuro
