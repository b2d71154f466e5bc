// The one list of the subsystems' parts in the run-time's life: their commands, their start-up
// defaults, and what they free when CREATE fails or the program ends. A new subsystem adds one row.
#pragma once

namespace rokuro {

// Empties the command tables and registers every subsystem's commands.
void RegisterAllCommands();
// Start-up defaults of every subsystem's state, before CREATE runs (the engine is reset apart,
// with the script text).
void ResetSubsystems();
// Frees what the subsystems hold: after a failed CREATE, and at shutdown once the windows are going.
void ReleaseSubsystems();

}  // namespace rokuro
