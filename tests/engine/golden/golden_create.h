// The CREATE pass as the golden driver runs it.
#pragma once

#include <string_view>

#include "engine/command_table.h"
#include "engine/script_text.h"

namespace rokuro::golden {

// Runs the CREATE section whose `{` is at p with the commands of `table`, reporting failures under `name`.
void RunCreatePassFor(Position p, const CommandTable& table, std::string_view name);

}  // namespace rokuro::golden
