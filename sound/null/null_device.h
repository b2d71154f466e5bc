// A sound device that plays nothing: each sound takes its real length in silence, and every request
// is written down. It stands in where no audio device can be opened, and in tests.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "sound/play_tracker.h"
#include "sound/sound_device.h"

namespace rokuro {

class NullDevice : public SoundDevice {
 public:
  // Without `keepRequests` nothing is written down (a long run must not grow a list for nobody).
  explicit NullDevice(bool keepRequests = true);

  // RIFF wave files and standard MIDI files (formats 0 and 1) open; their lengths come from the
  // samples and events they hold. Any other file, or one the reader refuses, is refused.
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

  // For tests: every request so far, one line each ("open 3 wave a.wav", "play 3", "pause 3",
  // "resume 3", "stop 3", "seek 3", "close 3", "image once", "image loop", "image stop").
  const std::vector<std::string>& Requests() const { return requests_; }
  void ForgetRequests() { requests_.clear(); }
  // For tests: the voice's current play reaches its end now (its end report follows on the
  // device's thread).
  void FinishNow(int voice) { tracker_.Finished(voice); }
  // For tests: the play running on a voice, 0 when none.
  uint64_t CurrentPlay(int voice) const { return tracker_.CurrentPlay(voice); }

 private:
  void Note(std::string request) {
    if (keepRequests_) requests_.push_back(std::move(request));
  }

  using Length = std::chrono::steady_clock::duration;

  std::array<std::optional<Length>, kSoundSlotCount> lengths_;  // of each open slot's sound
  bool keepRequests_;
  std::vector<std::string> requests_;
  PlayTracker tracker_;
};

}  // namespace rokuro
