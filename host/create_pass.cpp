// The CREATE pass is the executor's walk in CREATE mode (engine/executor.h): one block walker for
// run-time sections and CREATE sections alike.
#include "host/create_pass.h"

#include "engine/executor.h"

namespace rokuro {

void RunCreatePass(Position p, const CommandTable& table, std::string_view sectionName) {
  RunCreateSection(p, table, sectionName);
}

}  // namespace rokuro
