// Registration of every command the host carries out itself.
#include "host/host_commands.h"

#include "engine/command_table.h"
#include "host/create_commands.h"
#include "host/dialog_box.h"
#include "host/window_commands.h"

namespace rokuro {

void RegisterHostCommands() {
  for (const auto rows : {CreateCommands(), WindowCommands(), DialogCommands()}) RegisterCommands(rows);
}

}  // namespace rokuro
