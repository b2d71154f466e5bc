// Registration of the file commands.
#include "files/file_commands.h"

#include "files/command_groups.h"

namespace rokuro {

void RegisterFileCommands() {
  RegisterByteFileCommands();
  RegisterFileDialogCommands();
  RegisterFileNameCommands();
}

}  // namespace rokuro
