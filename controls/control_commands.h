// The control commands: buttons, lists, combo boxes, scroll bars, focus, fonts, sizes, MessBox, the
// edit-box commands and the path commands that insert into edit boxes.
#pragma once

#include <span>

#include "engine/command_table.h"

namespace rokuro {

// Registers every control command and value function.
void RegisterControlCommands();

// The rows of each command file, for RegisterControlCommands.
std::span<const CommandRow> EditCommandRows();          // edit_commands.cpp
std::span<const CommandRow> EditFileCommandRows();      // edit_file_commands.cpp
std::span<const CommandRow> PathCommandRows();          // path_commands.cpp
std::span<const CommandRow> BitmapButtonCommandRows();  // bitmap_button_commands.cpp

}  // namespace rokuro
