// The twenty read-only system variables.
#pragma once

#include <cstdint>
#include <string_view>

namespace rokuro {

enum class SystemVariable : uint8_t {
  kNone, kMouseX, kMouseY, kWinX, kWinY, kWinL, kWinT, kScrX, kScrY, kScrollH, kScrollV,
  kKey, kAsc, kAnswer, kPi, kYear, kMonth, kDay, kHour, kMin, kSec,
};

// The system variable the token names exactly, or kNone.
SystemVariable SystemVariableNamed(std::string_view token);
// Its value now: the host's values as they stand, the local time as it is read.
double SystemVariableValue(SystemVariable variable);

// True and the value when the token is exactly the name of a system variable.
bool ReadSystemVariable(std::string_view token, double& value);

}  // namespace rokuro
