// From a pack to screen triangles: turn, move, perspective, facing test, shading and depth order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render3d/pack_table.h"

namespace rokuro {

struct ScreenPoint {
  int32_t x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// One triangle that faces the viewer, as it will be painted.
struct ScreenTriangle {
  std::array<ScreenPoint, 3> points;
  int32_t red = 0, green = 0, blue = 0;  // shaded; painting keeps the low 8 bits
  int64_t depth = 0;                     // mean depth of the three vertices
};

// Screen coordinates are held inside this range, so that nothing later overflows and the painter
// stays in the range it rasterises exactly. Only triangles right in front of the eye reach it.
inline constexpr int32_t kScreenCoordinateLimit = 1 << 24;

// The triangles of the pack that face the viewer, in stored order. A triangle with a vertex at or
// behind the eye is left out: it has no picture without clipping.
std::vector<ScreenTriangle> ProjectPack(const Pack& pack, const ViewSettings& view);
// Sorts far to near; of equal depths, the later triangle comes first.
void OrderFarToNear(std::vector<ScreenTriangle>& triangles);

}  // namespace rokuro
