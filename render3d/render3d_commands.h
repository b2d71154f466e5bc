// Registration of the 3D engine's commands.
#pragma once

#include "render3d/pack_table.h"  // ResetPacks, for start-up and shutdown

namespace rokuro {

// The pack, view, drawing and pack-file commands, with the pack and view commands that the main
// window's CREATE section accepts.
void RegisterRender3DCommands();

}  // namespace rokuro
