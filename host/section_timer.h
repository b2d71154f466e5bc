// A window's timer: each tick runs its TIMER section from the event loop, also while a box that an
// earlier TIMER run opened is waiting.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace rokuro {

// Qt never delivers a timer's tick again while the slot of its last tick is still running, which
// would hold TIMER back for as long as a box opened by TIMER waits. So a tick only asks for a run
// through a zero-time timer of its own, and the run starts from whichever event loop runs next: a
// box's loop as well as the program's. Ticks that come while a run is waiting to start make one run,
// as the window system merges timer messages; a loop that holds timer ticks back (a sound's wait)
// holds the run back too.
class SectionTimer : public QObject {
 public:
  explicit SectionTimer(std::function<void()> run);
  void Start(int milliseconds) { timer_.start(milliseconds); }
  // No run starts afterwards, also none that a tick had asked for.
  void Stop() {
    timer_.stop();
    asked_.stop();
  }

 private:
  QTimer timer_;
  QTimer asked_;
  std::function<void()> run_;
};

}  // namespace rokuro
