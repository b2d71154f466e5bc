// The commands and value functions that belong to the engine itself.
#pragma once

namespace rokuro {

// Registers Beep, WinExec, WinHelp, DataInit and the eleven mathematical value functions.
void RegisterEngineCommands();

}  // namespace rokuro
