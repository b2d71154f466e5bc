// Save3DPack and Load3DPack: packs to and from the open byte file.
#pragma once

#include <span>
#include <string_view>

#include "engine/command_table.h"
#include "engine/window.h"

namespace rokuro {

// n: writes the triangles of pack n at the open file's current position.
void Save3DPack(Call& call);
// n: replaces the triangles of pack n with those of the whole open file; its turn and move stay.
void Load3DPack(Call& call);

// The rows of both commands, for RegisterRender3DCommands.
std::span<const CommandRow> PackFileCommands();

}  // namespace rokuro
