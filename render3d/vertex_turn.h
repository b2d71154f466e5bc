// Turning points: the three axis turns and the integer vertex rotation shared by packs and renderer.
#pragma once

#include <cstdint>

#include "engine/limits.h"  // kDegree
#include "render3d/pack_table.h"

namespace rokuro {

struct Vertex {
  int32_t x = 0, y = 0, z = 0;
  bool operator==(const Vertex&) const = default;
};

// Turns by an angle in radians about one axis, as column vectors: Rx, Ry, Rz.
Vector3 TurnX(Vector3 v, double radians);
Vector3 TurnY(Vector3 v, double radians);
Vector3 TurnZ(Vector3 v, double radians);

// The sines and cosines of one set of whole-degree angles, ready to turn many vertices.
struct VertexTurn {
  double cosX, sinX, cosY, sinY, cosZ, sinZ;
};

// Each angle is taken modulo 360 into 0..359 first.
VertexTurn MakeVertexTurn(int32_t ax, int32_t ay, int32_t az);
// Turns about y, then x, then z, and truncates each coordinate towards zero.
Vertex TurnVertex(const VertexTurn& turn, Vertex v);

}  // namespace rokuro
