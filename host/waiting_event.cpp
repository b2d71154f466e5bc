// Window events put off until the stack of section runs has unwound.
#include "host/waiting_event.h"

#include "engine/engine_state.h"
#include "engine/limits.h"

namespace rokuro {

void WaitingEvent::Handle(QObject* window, std::function<void()> handle) {
  if (engine.runDepth < kEventNestingLimit) {
    handle();
    return;
  }
  if (waiting_) return;
  waiting_ = true;
  // The posted call goes with the window: a window that is gone handles nothing. When it comes it
  // runs at once, however deep a modal loop that delivers it may be, so that it is never put off
  // again and again; the runs it starts count towards the limit as any others.
  QMetaObject::invokeMethod(
      window,
      [this, handle = std::move(handle)] {
        waiting_ = false;
        handle();
      },
      Qt::QueuedConnection);
}

}  // namespace rokuro
