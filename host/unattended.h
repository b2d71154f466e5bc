// Unattended runs: after a while, answer open boxes and ask the main window to close.
#pragma once

namespace rokuro {

// After `ms`: every open message box takes its default button, other modal dialogs are cancelled,
// and the main window gets a close request. The same once more after another `ms`; after a third
// the program ends whatever is still open (even when the one thread is blocked), with status 1 when
// an error is pending.
void StartUnattendedQuit(int ms);

// The deadline the environment asks for, ROKURO_QUIT_AFTER in milliseconds, so that any run — the
// editor, a packed program — can be made unattended; 0 when it is unset. A value that is no number
// above 0 is reported on standard error and ignored.
int QuitAfterFromEnvironment();

}  // namespace rokuro
