// The engine's commands for the script targets, registered at the first input: the run needs them to
// run statements, the check to know which names are commands.
#pragma once

#include "engine/command_table.h"
#include "engine/engine_commands.h"
#include "engine/variable_store.h"

namespace rokuro::fuzz {

// The engine's commands, and Data at run time too, so that scripts make their own arrays.
inline void RegisterEngineCommandsOnce() {
  static const bool registered = [] {
    runCommands.Clear();
    RegisterEngineCommands();
    static const CommandEntry kData[] = {{"Data", Data}};
    runCommands.Register(kData);
    return true;
  }();
  (void)registered;
}

}  // namespace rokuro::fuzz
