// The CREATE-section commands of the main window that the host itself carries out.
#pragma once

#include <span>

#include "engine/command_table.h"

#include <string_view>

#include "engine/window.h"

namespace rokuro {

// Window settings, menus, CreateControl, Data and DataInit in the main window's CREATE section.
std::span<const CommandRow> CreateCommands();

// CreateControl(kind,"caption","name",x,y,width,height): appends a control record; a dialog's
// CREATE uses it too.
void CreateControl(Call& call);

}  // namespace rokuro
