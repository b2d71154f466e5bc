// The run-time's rows, taken from its own registration so that the check cannot drift from it.
#include "runtime_commands.h"

#include <vector>

#include "host/lifecycle.h"

namespace rokuro {

std::span<const CommandRow> RuntimeCommandRows() {
  static const std::vector<CommandRow> rows = [] {
    RegisterAllCommands();
    return RegisteredRows();
  }();
  return rows;
}

}  // namespace rokuro
