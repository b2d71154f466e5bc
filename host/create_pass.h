// The CREATE pass: the executor's CREATE mode over a CREATE section before its window exists, handing
// each statement to the CREATE commands of that window.
#pragma once

#include <string_view>

#include "engine/command_table.h"
#include "engine/executor.h"
#include "engine/script_text.h"

namespace rokuro {

// Runs the CREATE section whose `{` is at p; stops at the first error, which it reports to the
// host's observer under `sectionName`.
void RunCreatePass(Position p, const CommandTable& table, std::string_view sectionName);

}  // namespace rokuro
