// Every command row of the run-time, as the check of rokuro-script knows them.
#pragma once

#include <span>

#include "engine/command_table.h"

namespace rokuro {

// The rows every subsystem registers (host/lifecycle.cpp), read once. Registering fills the
// run-time's command tables as start-up would.
std::span<const CommandRow> RuntimeCommandRows();

}  // namespace rokuro
