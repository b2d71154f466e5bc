// Registration of the 3D engine's commands.
#pragma once

#include "render3d/pack_table.h"  // ResetPacks, for start-up and shutdown

namespace rokuro {

// The pack, view and drawing commands into the run-time table, and the pack and view commands that
// the main window's CREATE section accepts into the CREATE table. Save3DPack and Load3DPack are
// registered apart (pack_file_commands.h).
void RegisterRender3DCommands();

}  // namespace rokuro
