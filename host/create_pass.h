// The CREATE pass: walks a CREATE section before its window exists, handing each statement to the
// CREATE-command handler of that window.
#pragma once

#include "engine/command_table.h"
#include <string_view>

#include "engine/script_text.h"

namespace rokuro {

enum CreateResult { kCreatePlain = 0, kCreateLoop = 2, kCreateIf = 4 };

// One statement of a CREATE section: a command of `table`, `loop`, `if`, or an assignment; anything
// else is error 6.
CreateResult HandleCreateStatement(Position p, const CommandTable& table);

// Runs the CREATE section whose `{` is at p; stops at the first error, which it reports to the
// host's observer under `sectionName`.
void RunCreatePass(Position p, const CommandTable& table, std::string_view sectionName);

}  // namespace rokuro
