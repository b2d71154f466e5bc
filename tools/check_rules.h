// The check's rules about what statements mean and which sections run, over the script's inventory.
#pragma once

#include "check_context.h"
#include "command_index.h"
#include "script_inventory.h"

namespace rokuro {

// Commands, value functions and their argument counts, places, parentheses, blocks and conditions,
// arguments that quoted text moves, and the variables and arrays that statements read and declare.
void CheckStatements(CheckContext& context, const ScriptInventory& inventory, const CommandIndex& commands);

// Sections that nothing runs: no event, control, menu item, dialog box or call names them, or an
// earlier section has their name.
void CheckSections(CheckContext& context, const ScriptInventory& inventory);

}  // namespace rokuro
