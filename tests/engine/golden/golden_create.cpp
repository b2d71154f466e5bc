// The CREATE pass of the golden driver: the host's walker.
#include "golden_create.h"

#include "host/create_pass.h"

namespace rokuro::golden {

void RunCreatePassFor(Position p, const CommandTable& table, std::string_view name) { RunCreatePass(p, table, name); }

}  // namespace rokuro::golden
