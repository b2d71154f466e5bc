// Registration of the file commands.
#include "files/file_commands.h"

#include "files/command_groups.h"

namespace rokuro {

void RegisterFileCommands() {
  for (const auto rows : {ByteFileCommands(), FileDialogCommands()}) RegisterCommands(rows);
}

}  // namespace rokuro
