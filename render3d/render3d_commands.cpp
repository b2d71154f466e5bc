// The 3D engine's command tables.
#include "render3d/render3d_commands.h"

#include "engine/command_table.h"
#include "render3d/draw_pack.h"
#include "render3d/pack_commands.h"

namespace rokuro {

namespace {

const CommandEntry kRunCommands[] = {
    {"Add3DPack", Add3DPack},
    {"Clear3DPack", Clear3DPack},
    {"Reset3DRotate", Reset3DRotate},
    {"Reset3DPos", Reset3DPos},
    {"Set3DCenter", Set3DCenter},
    {"Set3DLocalRotateX", Set3DLocalRotateX},
    {"Set3DLocalRotateY", Set3DLocalRotateY},
    {"Set3DLocalRotateZ", Set3DLocalRotateZ},
    {"Set3DLocalPosX", Set3DLocalPosX},
    {"Set3DLocalPosY", Set3DLocalPosY},
    {"Set3DLocalPosZ", Set3DLocalPosZ},
    {"Set3DWorldPosX", Set3DWorldPosX},
    {"Set3DWorldPosY", Set3DWorldPosY},
    {"Set3DWorldPosZ", Set3DWorldPosZ},
    {"Draw3DPack", Draw3DPack},
};

const CommandEntry kCreateCommands[] = {
    {"Set3DCenter", Set3DCenter},
    {"Create3DPack", Create3DPack},
    {"Add3DPack", Add3DPack},
    {"Set3DLocalRotateX", Set3DLocalRotateX},
    {"Set3DLocalRotateY", Set3DLocalRotateY},
    {"Set3DLocalRotateZ", Set3DLocalRotateZ},
    {"Set3DLocalPosX", Set3DLocalPosX},
    {"Set3DLocalPosY", Set3DLocalPosY},
    {"Set3DLocalPosZ", Set3DLocalPosZ},
    {"Set3DWorldPosX", Set3DWorldPosX},
    {"Set3DWorldPosY", Set3DWorldPosY},
    {"Set3DWorldPosZ", Set3DWorldPosZ},
};

}  // namespace

void RegisterRender3DCommands() {
  runCommands.Register(kRunCommands);
  createCommands.Register(kCreateCommands);
}

}  // namespace rokuro
