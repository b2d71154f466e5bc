// Argument helpers shared by the control commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/control_lookup.h"
#include "engine/arguments.h"
#include "engine/engine_state.h"
#include "engine/script_text.h"

namespace rokuro {

// Integer argument n.
inline int32_t IntArgument(Window* window, std::string_view args, int n) {
  int32_t values[16] = {};
  if (n < 0 || n >= 16) return 0;
  IntArgs(window, args, n, n, values);
  return values[n];
}

// Text argument n after text resolution, at most 511 bytes.
inline std::string ResolvedTextArgument(Window* window, std::string_view args, int n) {
  return CutText(ResolvedTextArg(window, args, n), kResolvedTextLimit);
}

}  // namespace rokuro
