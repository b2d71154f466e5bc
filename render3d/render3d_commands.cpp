// The 3D engine's one command table.
#include "render3d/render3d_commands.h"

#include "engine/command_table.h"
#include "render3d/draw_pack.h"
#include "render3d/pack_commands.h"
#include "render3d/pack_file_commands.h"

namespace rokuro {

namespace {

constexpr uint8_t kAnywhere = kRunTime | kCreate;

const CommandRow kRender3DCommands[] = {
    {"Create3DPack", Create3DPack, kCreate},
    {"Add3DPack", Add3DPack, kAnywhere},
    {"Clear3DPack", Clear3DPack, kRunTime},
    {"Reset3DRotate", Reset3DRotate, kRunTime},
    {"Reset3DPos", Reset3DPos, kRunTime},
    {"Set3DCenter", Set3DCenter, kAnywhere},
    {"Set3DLocalRotateX", Set3DLocalRotateX, kAnywhere},
    {"Set3DLocalRotateY", Set3DLocalRotateY, kAnywhere},
    {"Set3DLocalRotateZ", Set3DLocalRotateZ, kAnywhere},
    {"Set3DLocalPosX", Set3DLocalPosX, kAnywhere},
    {"Set3DLocalPosY", Set3DLocalPosY, kAnywhere},
    {"Set3DLocalPosZ", Set3DLocalPosZ, kAnywhere},
    {"Set3DWorldPosX", Set3DWorldPosX, kAnywhere},
    {"Set3DWorldPosY", Set3DWorldPosY, kAnywhere},
    {"Set3DWorldPosZ", Set3DWorldPosZ, kAnywhere},
    {"Draw3DPack", Draw3DPack, kRunTime},
};

}  // namespace

void RegisterRender3DCommands() {
  RegisterCommands(kRender3DCommands);
  RegisterCommands(PackFileCommands());
}

}  // namespace rokuro
