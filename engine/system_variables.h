// The twenty read-only system variables.
#pragma once

#include <string_view>

#include "system_variable_names.h"

namespace rokuro {

// Its value now: the host's values as they stand, the local time as it is read.
double SystemVariableValue(SystemVariable variable);

// True and the value when the token is exactly the name of a system variable.
bool ReadSystemVariable(std::string_view token, double& value);

}  // namespace rokuro
