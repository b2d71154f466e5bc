// The pack table: creating, filling and emptying packs inside their fixed blocks.
#include "render3d/pack_table.h"

#include <algorithm>
#include <limits>
#include <new>

#include "engine/error_number.h"

namespace rokuro {

PackTable packs;

Pack* FindPack(int32_t n) {
  if (!kPackNumberArgument.Holds(n)) return nullptr;
  return &packs.pack[n];
}

void ResetPacks() {
  for (Pack& pack : packs.pack) pack = Pack{};
  packs.view = ViewSettings{};
}

uint8_t CreatePack(int32_t n, int32_t triangles) {
  Pack* pack = FindPack(n);
  if (!pack) return kErrPackNumber;
  if (pack->Created()) return kErrPackExists;
  // A negative room, or one whose slot count leaves 32 bits, is a block that cannot be had. Room for
  // 0 triangles gives capacity 0: the pack still counts as not created.
  if (triangles < 0 || triangles > std::numeric_limits<int32_t>::max() / kTriangleValues) return kErrPackMemory;
  const int32_t capacity = triangles * kTriangleValues;
  std::unique_ptr<int32_t[]> block;
  if (capacity > 0) {
    block.reset(new (std::nothrow) int32_t[capacity]);
    if (!block) return kErrPackMemory;
  }
  *pack = Pack{};
  pack->values = std::move(block);
  pack->capacity = capacity;
  return kNoError;
}

// A pack that was never created, or is full, takes no triangle: the block holds exactly its capacity.
uint8_t AddTriangle(int32_t n, std::span<const int32_t, kTriangleValues> triangle) {
  Pack* pack = FindPack(n);
  if (!pack || !pack->Created()) return kErrPackNumber;
  if (pack->count >= pack->TriangleCapacity()) return kErrPackFull;
  std::copy(triangle.begin(), triangle.end(), pack->values.get() + pack->count * kTriangleValues);
  ++pack->count;
  return kNoError;
}

void ClearPack(Pack& pack) {
  pack.count = 0;
  pack.rotation = {};
  pack.position = {};
}

}  // namespace rokuro
