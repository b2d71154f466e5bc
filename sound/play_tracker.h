// The time of every play a sound device runs: lengths, pauses, ends and the reports of ends.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "sound/sound_device.h"

namespace rokuro {

// Each voice runs at most one play at a time. A play ends when its length has run out (paused time
// not counted) or when the device says it finished, whichever comes first; its end report then runs
// on the tracker's own thread. A play that is cancelled (stopped, replaced, closed) reports nothing.
class PlayTracker {
 public:
  using Clock = std::chrono::steady_clock;

  // A sound's length in seconds as a duration; a file may claim years, which are held at about three
  // years so that no deadline leaves the clock's range.
  static Clock::duration Length(double seconds);
  // Runs on the tracker's thread when a play's length has run out, before its end report, so that
  // the device can silence what still sounds. The device checks that the play is still its own.
  using Halt = std::function<void(int voice, uint64_t play)>;

  explicit PlayTracker(Halt halt);
  ~PlayTracker();
  PlayTracker(const PlayTracker&) = delete;
  PlayTracker& operator=(const PlayTracker&) = delete;

  // Play number `play` (never 0) starts on the voice, replacing any play there without a report.
  // Without a length it ends only when the device reports Finished.
  void Begin(int voice, uint64_t play, std::optional<Clock::duration> length, std::function<void()> onEnd);
  void Cancel(int voice);
  void Pause(int voice);
  void Resume(int voice);
  // The device reached the end of the voice's current play by itself. Safe from any thread, the
  // mixer's included: it only marks the play and wakes the tracker.
  void Finished(int voice);

  // The play running on the voice, 0 when none.
  uint64_t CurrentPlay(int voice) const;
  bool Paused(int voice) const;

  // Returns when that play has ended or was cancelled, when `abort` is set, when the tracker stops,
  // or when `atMost` has passed (then false). The flag is looked at every few milliseconds, so
  // another thread can set it.
  bool WaitForEnd(int voice, uint64_t play, const std::atomic<bool>& abort, Clock::duration atMost);

  // Ends the thread; no report runs after this returns. The destructor calls it.
  void Stop();

 private:
  struct Voice {
    uint64_t play = 0;  // 0: nothing plays
    bool finished = false;
    bool paused = false;
    std::optional<Clock::time_point> deadline;  // while playing and not paused
    std::optional<Clock::duration> left;        // while paused
    std::function<void()> onEnd;
  };

  void Run();
  void EndPlay(Voice& voice);

  mutable std::mutex mutex_;
  std::condition_variable wake_;   // the tracker's thread waits on it
  std::condition_variable ended_;  // WaitForEnd waits on it
  std::array<Voice, kVoiceCount> voices_;
  bool stopping_ = false;
  Halt halt_;
  std::thread thread_;
};

}  // namespace rokuro
