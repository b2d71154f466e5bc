// The control commands: buttons, lists, combo boxes, scroll bars, focus, fonts, sizes, MessBox, and
// the edit-box commands.
#pragma once

#include <string_view>

#include "engine/host_interface.h"
#include "engine/window.h"

namespace rokuro {

// Registers the commands and value functions of both tables into the run-time command table.
void RegisterControlCommands();

// The edit-box clipboard operation behind ClipEdit ... AllClipEdit: a control that is no edit box
// takes nothing and sets no error; a missing name is error 24.
void EditClipboardOperation(Window* window, std::string_view control, EditOperationCode code);

// The tables, for RegisterControlCommands.
void RegisterEditCommands();
void RegisterEditFileCommands();
void RegisterBitmapButtonCommands();

}  // namespace rokuro
