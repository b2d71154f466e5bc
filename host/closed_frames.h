// The frames of closed windows are freed from the event loop, and only once no run holds them.
#pragma once

#include <QWidget>

namespace rokuro {

// A box or file dialog open over a window that closes closes with it, as the windows a window owns
// do: the command that opened it goes on as if it had been closed without an answer. (The box would
// be freed with the frame anyway; closing it first ends its event loop, which may be the only loop
// running, before the window's code on the stack below it returns.)
void CloseBoxesOwnedBy(QWidget* frame);

// A run waiting in a box can sit on top of a closed window's own code: the construction that runs
// INIT, a control's notice that runs the control's section, a window's event that runs its section
// and reports its failure; and a box's loop may free what was asked to be freed from a deeper
// event. So closed frames are freed only when no run at all is on the stack (host.runWindows is
// empty), from the event loop. Called when a window closes and whenever a run ends.
void FreeClosedFrames();

// Takes the widgets of the control records from `firstIndex` on out of the table, unfreed: they are
// children of a closing frame and go with it, while a control's notice may still be running a
// section. Their records then release nothing more and take no notices.
void LeaveControlsToTheirFrames(int firstIndex);

}  // namespace rokuro
