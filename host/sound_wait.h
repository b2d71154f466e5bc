// While a sound plays to its end (mode -1) no section runs (but PAINT, when a window must be drawn
// again), yet the window system's events are still taken in, so that the user can end the wait by
// closing a window.
#pragma once

namespace rokuro {

// The sound subsystem's whileWaiting: takes in what has come. Input, window changes and timer ticks
// are held back (timers skip theirs); a close request of a window is held too, and answers true.
bool TakeEventsWhileWaiting();
// The sound subsystem's afterWaiting: what was held back is delivered once the command has returned,
// in its order, and a window whose close was asked for is asked again.
void DeliverEventsHeldWhileWaiting();

}  // namespace rokuro
