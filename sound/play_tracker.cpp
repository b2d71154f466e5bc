// One thread per device ends plays on time and runs their end reports outside every lock.
#include "sound/play_tracker.h"

#include <algorithm>
#include <vector>

namespace rokuro {

namespace {

// Setting the abort flag does not notify ended_, so a wait wakes at least this often to see it.
constexpr auto kAbortLook = std::chrono::milliseconds(10);  // how often a wait looks at its abort flag

}  // namespace

// A zero, negative or NaN time fails seconds > 0 and gives 0. Any time above 1e8 seconds is capped
// there.
PlayTracker::Clock::duration PlayTracker::Length(double seconds) {
  constexpr double kLongest = 1e8;
  const std::chrono::duration<double> held(seconds > 0 ? std::min(seconds, kLongest) : 0.0);
  return std::chrono::duration_cast<Clock::duration>(held);
}

// The worker thread starts here and runs Run until Stop sets stopping_.
PlayTracker::PlayTracker(Halt halt) : halt_(std::move(halt)), thread_([this] { Run(); }) {}

PlayTracker::~PlayTracker() { Stop(); }

// The flag is set under the lock, then both the worker and every WaitForEnd are woken. The join is
// skipped when Stop runs on the worker itself, because a thread cannot join itself.
void PlayTracker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  ended_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// The caller holds mutex_. Resetting to Voice{} makes play 0, drops onEnd without calling it, and
// clears the deadline and pause state. The notify lets WaitForEnd see that the play changed.
void PlayTracker::EndPlay(Voice& voice) {
  voice = Voice{};
  ended_.notify_all();
}

// With no length there is no deadline: the play lasts until Finished, Cancel or another Begin. The
// wake makes Run rescan for the earliest deadline.
void PlayTracker::Begin(int voice, uint64_t play, std::optional<Clock::duration> length, std::function<void()> onEnd) {
  {
    std::lock_guard lock(mutex_);
    Voice& v = voices_[voice];
    EndPlay(v);
    v.play = play;
    v.onEnd = std::move(onEnd);
    if (length) v.deadline = Clock::now() + *length;
  }
  wake_.notify_all();
}

void PlayTracker::Cancel(int voice) {
  std::lock_guard lock(mutex_);
  EndPlay(voices_[voice]);
}

// The time left is saved and the deadline dropped, so Run ignores the voice while it is paused.
// For example, a 3 s play paused after 1 s keeps 2 s, and Resume sets its deadline 2 s later. A
// deadline already passed leaves a time of zero or less, which ends the play on the next scan.
void PlayTracker::Pause(int voice) {
  std::lock_guard lock(mutex_);
  Voice& v = voices_[voice];
  if (v.play == 0 || v.paused) return;
  v.paused = true;
  if (v.deadline) v.left = *v.deadline - Clock::now();
  v.deadline.reset();
}

void PlayTracker::Resume(int voice) {
  {
    std::lock_guard lock(mutex_);
    Voice& v = voices_[voice];
    if (v.play == 0 || !v.paused) return;
    v.paused = false;
    if (v.left) v.deadline = Clock::now() + *v.left;
    v.left.reset();
  }
  wake_.notify_all();
}

// An idle voice is ignored. A marked play ends on the next scan with ranOut false, so halt is not
// called for it.
void PlayTracker::Finished(int voice) {
  {
    std::lock_guard lock(mutex_);
    if (voices_[voice].play == 0) return;
    voices_[voice].finished = true;
  }
  wake_.notify_all();
}

uint64_t PlayTracker::CurrentPlay(int voice) const {
  std::lock_guard lock(mutex_);
  return voices_[voice].play;
}

bool PlayTracker::Paused(int voice) const {
  std::lock_guard lock(mutex_);
  return voices_[voice].paused;
}

// Returns true once the voice no longer holds `play` (ended or replaced), on stopping, or on
// abort. A play that is already gone returns true at once. Only the atMost limit returns false.
bool PlayTracker::WaitForEnd(int voice, uint64_t play, const std::atomic<bool>& abort, Clock::duration atMost) {
  const Clock::time_point until = Clock::now() + atMost;
  std::unique_lock lock(mutex_);
  while (voices_[voice].play == play && !stopping_ && !abort.load()) {
    const Clock::time_point now = Clock::now();
    if (now >= until) return false;
    ended_.wait_until(lock, std::min(until, now + kAbortLook));
  }
  return true;
}

// Each pass, under the lock, collects ended plays, moves out their onEnd and resets their voices.
void PlayTracker::Run() {
  struct Ending {
    int voice;
    uint64_t play;
    bool ranOut;  // its length ran out, so the device may still be sounding it
    std::function<void()> onEnd;
  };
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const Clock::time_point now = Clock::now();
    std::vector<Ending> endings;
    std::optional<Clock::time_point> next;
    for (int i = 0; i < kVoiceCount; ++i) {
      Voice& v = voices_[i];
      if (v.play == 0) continue;
      const bool ranOut = v.deadline && *v.deadline <= now;
      if (v.finished || ranOut) {
        endings.push_back({i, v.play, ranOut && !v.finished, std::move(v.onEnd)});
        EndPlay(v);
      } else if (v.deadline && (!next || *v.deadline < *next)) {
        next = v.deadline;
      }
    }
    // With nothing ended, the worker sleeps until the earliest deadline, or until woken if there
    // is none. Paused voices have no deadline.
    if (endings.empty()) {
      if (next) {
        wake_.wait_until(lock, *next);
      } else {
        wake_.wait(lock);
      }
      continue;
    }
    // The callbacks run unlocked so that they can call Begin, Cancel or Stop without deadlock. For
    // a play that ran out, halt runs before onEnd.
    lock.unlock();
    for (Ending& ending : endings) {
      if (ending.ranOut && halt_) halt_(ending.voice, ending.play);
      if (ending.onEnd) ending.onEnd();
    }
    lock.lock();
  }
}

}  // namespace rokuro
