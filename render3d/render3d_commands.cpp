// The 3D engine's one command table.
#include "render3d/render3d_commands.h"

#include <climits>

#include "engine/command_table.h"
#include "render3d/draw_pack.h"
#include "render3d/pack_commands.h"
#include "render3d/pack_file_commands.h"
#include "render3d/pack_table.h"

namespace rokuro {

namespace {

// Commands allowed both at run time and in the main window's CREATE section. The two flags are
// combined bit by bit.
constexpr uint8_t kAnywhere = kRunTime | kCreate;

// Checks only the first argument: it must be a pack number from 0 to 255, or the command fails
// with error 40. Set3DCenter's row has no range list.
constexpr ArgumentRange kPackNumber[] = {kPackNumberArgument};
// A negative room is a block that cannot be had.
constexpr ArgumentRange kNewPack[] = {kPackNumberArgument, {1, 0, INT32_MAX / kTriangleValues, kErrPackMemory}};

// Each row's pair gives the same count twice, and its letter string has one letter per argument.
// Add3DPack's 13 arguments are the pack number and the 12 values of one triangle. Create3DPack
// runs only under CREATE; Clear, Reset and Draw run only at run time.
const CommandRow kRender3DCommands[] = {
    {"Create3DPack", Create3DPack, kCreate, {2, 2}, "nn", kNewPack},
    {"Add3DPack", Add3DPack, kAnywhere, {13, 13}, "nnnnnnnnnnnnn", kPackNumber},
    {"Clear3DPack", Clear3DPack, kRunTime, {1, 1}, "n", kPackNumber},
    {"Reset3DRotate", Reset3DRotate, kRunTime, {1, 1}, "n", kPackNumber},
    {"Reset3DPos", Reset3DPos, kRunTime, {1, 1}, "n", kPackNumber},
    {"Set3DCenter", Set3DCenter, kAnywhere, {3, 3}, "nnn"},
    {"Set3DLocalRotateX", Set3DLocalRotateX, kAnywhere, {2, 2}, "nn", kPackNumber},
    {"Set3DLocalRotateY", Set3DLocalRotateY, kAnywhere, {2, 2}, "nn", kPackNumber},
    {"Set3DLocalRotateZ", Set3DLocalRotateZ, kAnywhere, {2, 2}, "nn", kPackNumber},
    {"Set3DLocalPosX", Set3DLocalPosX, kAnywhere, {2, 2}, "nn", kPackNumber},
    {"Set3DLocalPosY", Set3DLocalPosY, kAnywhere, {2, 2}, "nn", kPackNumber},
    {"Set3DLocalPosZ", Set3DLocalPosZ, kAnywhere, {2, 2}, "nn", kPackNumber},
    {"Set3DWorldPosX", Set3DWorldPosX, kAnywhere, {2, 2}, "nn", kPackNumber},
    {"Set3DWorldPosY", Set3DWorldPosY, kAnywhere, {2, 2}, "nn", kPackNumber},
    {"Set3DWorldPosZ", Set3DWorldPosZ, kAnywhere, {2, 2}, "nn", kPackNumber},
    {"Draw3DPack", Draw3DPack, kRunTime, {1, 1}, "n", kPackNumber},
};

}  // namespace

// Registers the core rows first, then the Save3DPack and Load3DPack rows from PackFileCommands.
void RegisterRender3DCommands() {
  RegisterCommands(kRender3DCommands);
  RegisterCommands(PackFileCommands());
}

}  // namespace rokuro
