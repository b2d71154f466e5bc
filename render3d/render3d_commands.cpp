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
    {"Create3DPack", Create3DPack, kCreate, {2, 2}},
    {"Add3DPack", Add3DPack, kAnywhere, {13, 13}},
    {"Clear3DPack", Clear3DPack, kRunTime, {1, 1}},
    {"Reset3DRotate", Reset3DRotate, kRunTime, {1, 1}},
    {"Reset3DPos", Reset3DPos, kRunTime, {1, 1}},
    {"Set3DCenter", Set3DCenter, kAnywhere, {3, 3}},
    {"Set3DLocalRotateX", Set3DLocalRotateX, kAnywhere, {2, 2}},
    {"Set3DLocalRotateY", Set3DLocalRotateY, kAnywhere, {2, 2}},
    {"Set3DLocalRotateZ", Set3DLocalRotateZ, kAnywhere, {2, 2}},
    {"Set3DLocalPosX", Set3DLocalPosX, kAnywhere, {2, 2}},
    {"Set3DLocalPosY", Set3DLocalPosY, kAnywhere, {2, 2}},
    {"Set3DLocalPosZ", Set3DLocalPosZ, kAnywhere, {2, 2}},
    {"Set3DWorldPosX", Set3DWorldPosX, kAnywhere, {2, 2}},
    {"Set3DWorldPosY", Set3DWorldPosY, kAnywhere, {2, 2}},
    {"Set3DWorldPosZ", Set3DWorldPosZ, kAnywhere, {2, 2}},
    {"Draw3DPack", Draw3DPack, kRunTime, {1, 1}},
};

}  // namespace

void RegisterRender3DCommands() {
  RegisterCommands(kRender3DCommands);
  RegisterCommands(PackFileCommands());
}

}  // namespace rokuro
