// Pack and view commands: arguments in, pack table and transforms out.
#include "render3d/pack_commands.h"

#include <array>
#include <cstdint>

#include "engine/call.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "render3d/orientation.h"
#include "render3d/pack_table.h"

namespace rokuro {

namespace {

// The pack of number n. The table has 256 packs and nothing outside them: any other number is
// error 40, in every command.
Pack* PackNumbered(int32_t n) {
  // Records error 40 with the number in its message and returns null, so the caller changes
  // nothing.
  Pack* pack = FindPack(n);
  if (!pack) SetError(kErrPackNumber, "pack " + std::to_string(n));
  return pack;
}

// Arguments 0..last; false when one of them failed, and then the command changes nothing.
template <int last>
bool ReadArgs(Call& call, std::array<int32_t, last + 1>& out) {
  // The pending error is checked only after all arguments are read, so one bad argument stops the
  // command before any pack is touched.
  call.Ints(0, last, out.data());
  return !ErrorPending();
}

// Each step command comes from this template, with the change function and the axis fixed at
// compile time; a[0] is the pack number and a[1] the degrees or distance.
template <void (*change)(Pack&, Axis, int32_t), Axis axis>
void PackStep(Call& call) {
  std::array<int32_t, 2> a;
  if (!ReadArgs<1>(call, a)) return;
  if (Pack* pack = PackNumbered(a[0])) change(*pack, axis, a[1]);
}

}  // namespace

void Create3DPack(Call& call) {
  std::array<int32_t, 2> a;
  if (!ReadArgs<1>(call, a)) return;
  // CreatePack returns an error number, with 0 for success; any other value is reported through
  // the call.
  if (const uint8_t error = CreatePack(a[0], a[1])) call.Fail(error);
}

void Add3DPack(Call& call) {
  std::array<int32_t, 1 + kTriangleValues> a;
  // The array holds the pack number followed by kTriangleValues values, so ReadArgs reads
  // arguments 0 to kTriangleValues, and subspan<1> passes on only the triangle's values.
  if (!ReadArgs<kTriangleValues>(call, a)) return;
  if (const uint8_t error = AddTriangle(a[0], std::span(a).subspan<1>())) call.Fail(error);
}

void Clear3DPack(Call& call) {
  std::array<int32_t, 1> a;
  if (!ReadArgs<0>(call, a)) return;
  if (Pack* pack = PackNumbered(a[0])) ClearPack(*pack);
}

void Set3DCenter(Call& call) {
  std::array<int32_t, 3> a;
  if (!ReadArgs<2>(call, a)) return;
  // The view is not a pack setting, so this command has no pack number and cannot raise error 40;
  // d is kept as a double.
  packs.view = {a[0], a[1], static_cast<double>(a[2])};
}

void Set3DLocalRotateX(Call& call) { PackStep<TurnLocal, Axis::kX>(call); }
void Set3DLocalRotateY(Call& call) { PackStep<TurnLocal, Axis::kY>(call); }
void Set3DLocalRotateZ(Call& call) { PackStep<TurnLocal, Axis::kZ>(call); }
void Set3DLocalPosX(Call& call) { PackStep<MoveLocal, Axis::kX>(call); }
void Set3DLocalPosY(Call& call) { PackStep<MoveLocal, Axis::kY>(call); }
void Set3DLocalPosZ(Call& call) { PackStep<MoveLocal, Axis::kZ>(call); }
void Set3DWorldPosX(Call& call) { PackStep<MoveWorld, Axis::kX>(call); }
void Set3DWorldPosY(Call& call) { PackStep<MoveWorld, Axis::kY>(call); }
void Set3DWorldPosZ(Call& call) { PackStep<MoveWorld, Axis::kZ>(call); }

void Reset3DRotate(Call& call) {
  std::array<int32_t, 1> a;
  if (!ReadArgs<0>(call, a)) return;
  // Unlike the turn commands, this zeroes the angles even of a pack with no triangles.
  if (Pack* pack = PackNumbered(a[0])) pack->rotation = {};
}

void Reset3DPos(Call& call) {
  std::array<int32_t, 1> a;
  if (!ReadArgs<0>(call, a)) return;
  // The position is zeroed whatever the pack holds, including a pack with no triangles.
  if (Pack* pack = PackNumbered(a[0])) pack->position = {};
}

}  // namespace rokuro
