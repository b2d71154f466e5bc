// The executor runs a section statement by statement with a fixed block stack, and the run-section
// operations turn a failure into the run-time's one error report and the closing of the window.
#pragma once

#include <string_view>

#include "script_text.h"
#include "window.h"

namespace rokuro {

// Runs the section whose `{` is at p; returns the position where the run stopped.
Position ExecuteSection(Window* window, Position p);

// Runs the section of an event, menu item or control of the main window. A missing section is no
// error; a failure shows the error report and closes the window.
void RunSection(Window* window, std::string_view name);
// The same for a dialog box: its sections are named dialog name + event name, its timer is 2 and
// its close guard is the dialog's.
void RunDialogSection(Window* window, std::string_view dialogName, std::string_view event);

}  // namespace rokuro
