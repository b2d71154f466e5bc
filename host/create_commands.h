// The CREATE-section commands of the main window that the host itself carries out.
#pragma once

#include <string_view>

#include "engine/window.h"

namespace rokuro {

// Registers window settings, menus and CreateControl into the CREATE table, and Data and DataInit.
void RegisterHostCreateCommands();

// CreateControl(kind,"caption","name",x,y,width,height): appends a control record; a dialog's
// CREATE uses it too.
void CreateControl(Window* window, std::string_view args);

}  // namespace rokuro
