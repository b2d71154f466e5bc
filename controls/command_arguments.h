// Argument helpers shared by the control commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/control_lookup.h"
#include "engine/call.h"
#include "engine/engine_state.h"
#include "engine/script_text.h"

namespace rokuro {

// Text argument n after text resolution, at most 511 bytes.
inline std::string ResolvedTextArgument(Call& call, int n) { return CutText(call.ResolvedText(n), kResolvedTextLimit); }

}  // namespace rokuro
