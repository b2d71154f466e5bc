// The executor runs a section statement by statement with a fixed block stack, and the run-section
// operations turn a failure into the run-time's one error report and the closing of the window. The
// CREATE pass is the same walk in CREATE mode.
#pragma once

#include <string_view>

#include "command_table.h"
#include "script_text.h"
#include "window.h"

namespace rokuro {

// The section lookup of the loaded script: the `{` of the first section called `name`; the end of the
// text and error 18 when there is none.
Position FindSection(std::string_view name);

// Runs the section whose `{` is at p; returns the position where the run stopped.
Position ExecuteSection(Window* window, Position p);

// Runs the section of an event, menu item or control of the main window. A missing section is no
// error; a failure shows the error report and closes the window.
void RunSection(Window* window, std::string_view name);
// The same for a dialog box: its sections are named dialog name + event name, its timer is 2 and
// its close guard is the dialog's.
void RunDialogSection(Window* window, std::string_view dialogName, std::string_view event);

// The CREATE pass over the section whose `{` is at p, before its window exists: the statements are
// the commands of `table`, `loop`, `if` and assignments. It stops at the first error, which it
// reports to the host's observer under `sectionName`, and when the walk leaves the section.
void RunCreateSection(Position p, const CommandTable& table, std::string_view sectionName);

}  // namespace rokuro
