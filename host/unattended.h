// Unattended runs: after a while, answer open boxes and ask the main window to close.
#pragma once

namespace rokuro {

// After `ms`: every open message box takes its default button, other modal dialogs are cancelled,
// and the main window gets a close request. The same once more after another `ms`; after a third
// the program ends whatever is still open, with status 1 when a statement has failed. A watch thread
// ends the process a moment later if the one thread is still busy then (a script in a long loop):
// with the status alone, since the variables cannot be read while the script changes them.
void StartUnattendedQuit(int ms, bool dumpVars);

// Whoever ends the run writes the final reports: the program when its loop has returned, or the
// watch thread. True for the first to ask, and always when no unattended run was started.
bool ClaimRunEnd();

// The deadline the environment asks for, ROKURO_QUIT_AFTER in milliseconds, so that any run — the
// editor, a packed program — can be made unattended; 0 when it is unset. A value that is no number
// above 0 is reported on standard error and ignored.
int QuitAfterFromEnvironment();

}  // namespace rokuro
