// Unattended runs: after a while, answer open boxes and ask the main window to close.
#pragma once

namespace rokuro {

// After `ms`: every open message box takes its default button, other modal dialogs are cancelled,
// and the main window gets a close request. The same once more after another `ms`; after a third
// the program ends whatever is still open (even when the one thread is blocked), with status 1 when
// an error is pending.
void StartUnattendedQuit(int ms);

}  // namespace rokuro
