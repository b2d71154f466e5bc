// The twenty read-only system variables.
#pragma once

#include <string_view>

namespace rokuro {

// True and the value when the token is exactly the name of a system variable.
bool ReadSystemVariable(std::string_view token, double& value);

}  // namespace rokuro
