// Pack and view commands: arguments in, pack table and transforms out.
#include "render3d/pack_commands.h"

#include <array>
#include <cstdint>

#include "engine/arguments.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "render3d/orientation.h"
#include "render3d/pack_table.h"

namespace rokuro {

namespace {

// The pack of number n. The table has 256 packs and nothing outside them: any other number is
// error 40, in every command.
Pack* PackNumbered(int32_t n) {
  Pack* pack = FindPack(n);
  if (!pack) SetError(kErrPackNumber, "pack " + std::to_string(n));
  return pack;
}

// Arguments 0..last; false when one of them failed, and then the command changes nothing.
template <int last>
bool ReadArgs(Window* window, std::string_view args, std::array<int32_t, last + 1>& out) {
  IntArgs(window, args, 0, last, out.data());
  return !ErrorPending();
}

template <void (*change)(Pack&, Axis, int32_t), Axis axis>
void PackStep(Window* window, std::string_view args) {
  std::array<int32_t, 2> a;
  if (!ReadArgs<1>(window, args, a)) return;
  if (Pack* pack = PackNumbered(a[0])) change(*pack, axis, a[1]);
}

}  // namespace

void Create3DPack(Window* window, std::string_view args) {
  std::array<int32_t, 2> a;
  if (!ReadArgs<1>(window, args, a)) return;
  if (const uint8_t error = CreatePack(a[0], a[1])) SetError(error);
}

void Add3DPack(Window* window, std::string_view args) {
  std::array<int32_t, 1 + kTriangleValues> a;
  if (!ReadArgs<kTriangleValues>(window, args, a)) return;
  if (const uint8_t error = AddTriangle(a[0], std::span(a).subspan<1>())) SetError(error);
}

void Clear3DPack(Window* window, std::string_view args) {
  std::array<int32_t, 1> a;
  if (!ReadArgs<0>(window, args, a)) return;
  if (Pack* pack = PackNumbered(a[0])) ClearPack(*pack);
}

void Set3DCenter(Window* window, std::string_view args) {
  std::array<int32_t, 3> a;
  if (!ReadArgs<2>(window, args, a)) return;
  packs.view = {a[0], a[1], static_cast<double>(a[2])};
}

void Set3DLocalRotateX(Window* w, std::string_view args) { PackStep<TurnLocal, Axis::kX>(w, args); }
void Set3DLocalRotateY(Window* w, std::string_view args) { PackStep<TurnLocal, Axis::kY>(w, args); }
void Set3DLocalRotateZ(Window* w, std::string_view args) { PackStep<TurnLocal, Axis::kZ>(w, args); }
void Set3DLocalPosX(Window* w, std::string_view args) { PackStep<MoveLocal, Axis::kX>(w, args); }
void Set3DLocalPosY(Window* w, std::string_view args) { PackStep<MoveLocal, Axis::kY>(w, args); }
void Set3DLocalPosZ(Window* w, std::string_view args) { PackStep<MoveLocal, Axis::kZ>(w, args); }
void Set3DWorldPosX(Window* w, std::string_view args) { PackStep<MoveWorld, Axis::kX>(w, args); }
void Set3DWorldPosY(Window* w, std::string_view args) { PackStep<MoveWorld, Axis::kY>(w, args); }
void Set3DWorldPosZ(Window* w, std::string_view args) { PackStep<MoveWorld, Axis::kZ>(w, args); }

void Reset3DRotate(Window* window, std::string_view args) {
  std::array<int32_t, 1> a;
  if (!ReadArgs<0>(window, args, a)) return;
  if (Pack* pack = PackNumbered(a[0])) pack->rotation = {};
}

void Reset3DPos(Window* window, std::string_view args) {
  std::array<int32_t, 1> a;
  if (!ReadArgs<0>(window, args, a)) return;
  if (Pack* pack = PackNumbered(a[0])) pack->position = {};
}

}  // namespace rokuro
