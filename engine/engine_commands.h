// The commands and value functions that belong to the engine itself.
#pragma once

namespace rokuro {

// Registers Beep, WinExec, WinHelp, DataInit, the edit-box clipboard commands and the eleven
// mathematical value functions into the run-time command table.
void RegisterEngineCommands();

}  // namespace rokuro
