// A window event that a command sends while a section runs (the SIZE of SetWinSize, the MOVE of
// SetWinPos) starts its run inside that run, so a section that resizes or moves its window from its
// own SIZE or MOVE would nest without end. With kEventNestingLimit runs on the stack the event waits
// instead until the event loop is free again, as a posted message would: at most one of each kind
// per window, handled with the window's state of the moment it comes.
#pragma once

#include <QObject>

#include <functional>

namespace rokuro {

class WaitingEvent {
 public:
  // Runs `handle` now, or posts it to `window` (which owns this object) to run later; while one
  // waits, the next is dropped, since the one that comes reads the window as it is then.
  void Handle(QObject* window, std::function<void()> handle);

 private:
  bool waiting_ = false;
};

}  // namespace rokuro
