// The sound device on the system's audio output, through the SDL mixer: wave files and in-memory
// wave images on mixer channels, MIDI files through a General MIDI soundfont.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "sound/play_tracker.h"
#include "sound/sound_limits.h"
#include "sound/sound_device.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace rokuro {
struct SdlLibrary;
}

namespace rokuro {

// Frames per mixing buffer: small, so that a sound starts within a few milliseconds of its command.
inline constexpr int kMixFrames = 512;

// Where the General MIDI soundfont is looked for; the environment variable ROKURO_SOUNDFONT names
// another file.
inline constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
const char* SoundfontPath();

// Several slots sound at once, wave and MIDI mixed, but the synthesiser plays one MIDI file at a
// time: a MIDI slot that starts playing takes it over, and the MIDI slot that had it falls silent at
// once and ends without a completion notice (so it does not start again in a loop); its slot state
// stays what the script made it, like that of a sound played once that has ended. A MIDI file ends at
// its last event, timed from the file itself, not when the synthesiser's notes have died away. When
// the soundfont or the synthesiser is missing, a MIDI slot plays silently for the file's length.
class SdlDevice : public SoundDevice {
 public:
  // The mixer on the system's audio output (SDL_AUDIODRIVER chooses another), or nullptr when SDL
  // cannot open one or its library cannot be loaded. The library is loaded on the first call, so a
  // program that never asks for the device never maps it. Only one can exist at a time.
  static std::unique_ptr<SdlDevice> Start();
  ~SdlDevice() override;

  bool Open(int slot, SoundKind kind, const std::string& path) override;
  bool Play(int slot, uint64_t play, std::function<void()> onEnd) override;
  bool Pause(int slot) override;
  bool Resume(int slot) override;
  bool Stop(int slot) override;
  bool Seek(int slot) override;
  void Close(int slot) override;
  bool PlayImage(std::span<const uint8_t> image, uint64_t play, bool loop) override;
  void StopImage() override;
  bool WaitForEnd(int slot, uint64_t play, const std::atomic<bool>& abort, std::chrono::milliseconds atMost) override;

  // The mixer's output format, as opened.
  int Frequency() const { return frequency_; }
  int FrameBytes() const { return frameBytes_; }

 private:
  using Length = std::chrono::steady_clock::duration;
  struct SlotSound {
    SoundKind kind = SoundKind::kWave;
    Mix_Chunk* chunk = nullptr;   // a wave, decoded to the mixer's format
    _Mix_Music* music = nullptr;  // a MIDI file; none when no synthesiser could take it
    Length length{};
  };

  SdlDevice(const SdlLibrary& sdl, int frequency, int frameBytes);
  static void ChannelFinished(int channel);
  Length ChunkLength(const Mix_Chunk* chunk) const;
  void Silence(int voice);  // with mutex_ held
  void Halt(int voice, uint64_t play);
  void Free(SlotSound& sound);

  const SdlLibrary& sdl_;  // loaded on the first start
  const int frequency_, frameBytes_;
  std::mutex mutex_;  // orders the mixer calls of the commands' thread and the tracker's thread
  std::array<std::optional<SlotSound>, kSoundSlotCount> slots_;
  std::array<uint64_t, kVoiceCount> sounding_{};  // the play each voice has on the mixer, 0 when none
  int musicSlot_ = -1;                            // the MIDI slot that has the synthesiser
  Mix_Chunk* image_ = nullptr;                    // what the wave-image player plays
  PlayTracker tracker_;
};

}  // namespace rokuro
