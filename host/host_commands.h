// The host's one registration entry: CREATE settings, run-time window commands and dialog boxes.
#pragma once

namespace rokuro {

void RegisterHostCommands();

}  // namespace rokuro
