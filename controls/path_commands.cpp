// GetFileName and GetFilePath: the file-name or folder part of a path, inserted into an edit box.
#include <string>

#include "engine/call.h"
#include "engine/command_table.h"
#include "engine/engine_state.h"
#include "controls/control_commands.h"
#include "controls/edit_text.h"
#include "files/command_groups.h"
#include "files/path_parts.h"

namespace rokuro {

namespace {

template <std::string_view PathParts::*part>
void InsertPathPart(Call& call) {
  const std::string_view control = call.Text(0);
  const std::string path = call.ResolvedText(1);
  InsertIntoControl(control, SplitPath(path).*part);
}

constexpr CommandRow kFileNameCommands[] = {
    {"GetFileName", InsertPathPart<&PathParts::name>, kRunTime, {2, 2}, "cr"},
    {"GetFilePath", InsertPathPart<&PathParts::folder>, kRunTime, {2, 2}, "cr"},
};

}  // namespace

std::span<const CommandRow> PathCommandRows() { return kFileNameCommands; }

}  // namespace rokuro
