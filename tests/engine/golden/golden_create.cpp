// The CREATE pass of the golden driver: the executor's CREATE mode.
#include "golden_create.h"

#include "engine/executor.h"

namespace rokuro::golden {

void RunCreatePassFor(Position p, const CommandTable& table, std::string_view name) {
  RunCreateSection(p, table, name);
}

}  // namespace rokuro::golden
