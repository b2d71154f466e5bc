// The table of 3D packs and the view settings that all packs share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/command_table.h"
#include "engine/error_number.h"

namespace rokuro {

inline constexpr int kPackCount = 256;
// A triangle is 12 values: x, y, z of three vertices, then red, green, blue of the face.
inline constexpr int kTriangleValues = 12;

struct Vector3 {
  double x = 0, y = 0, z = 0;
};

struct Pack {
  int32_t capacity = 0;               // value slots of the block; 0 while the pack is not created
  int32_t count = 0;                  // triangles stored
  std::unique_ptr<int32_t[]> values;  // one block of `capacity` values, never grown
  Vector3 rotation;                   // degrees; M = Rz(z)·Rx(x)·Ry(y)
  Vector3 position;

  bool Created() const { return capacity != 0; }
  int32_t TriangleCapacity() const { return capacity / kTriangleValues; }
  // The values of the stored triangles, in the order they were added.
  std::span<const int32_t> Triangles() const { return {values.get(), static_cast<size_t>(count) * kTriangleValues}; }
};

struct ViewSettings {
  int32_t centreX = 100, centreY = 100;  // the screen point the depth axis projects onto
  double eyeDistance = 1000;             // from the eye to the plane z = 0
};

struct PackTable {
  std::array<Pack, kPackCount> pack;
  ViewSettings view;
};

extern PackTable packs;

// The pack numbers there are: any other is error 40, in every command that takes one.
inline constexpr ArgumentRange kPackNumberArgument = {0, 0, kPackCount - 1, kErrPackNumber};

// Pack n, or nullptr for a number outside 0..255.
Pack* FindPack(int32_t n);

// Frees every pack's block and returns the table to its start-up state: no pack created, every turn
// and move 0, view centre (100, 100), eye distance 1000. The host calls it before CREATE runs, when
// CREATE fails and when the main window is destroyed.
void ResetPacks();

// Creates pack n with room for `triangles` triangles; the error number, or 0. A failure leaves the
// pack as it was.
uint8_t CreatePack(int32_t n, int32_t triangles);
// Appends one triangle to pack n; the error number, or 0.
uint8_t AddTriangle(int32_t n, std::span<const int32_t, kTriangleValues> triangle);
// Empties the pack and resets its turn and move; the block stays for the next triangles.
void ClearPack(Pack& pack);

}  // namespace rokuro
