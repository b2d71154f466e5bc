// The axis turns and the vertex rotation, all in double precision.
#include "render3d/vertex_turn.h"

#include <cmath>

#include "engine/call.h"

namespace rokuro {

Vector3 TurnX(Vector3 v, double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vector3 TurnY(Vector3 v, double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

Vector3 TurnZ(Vector3 v, double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

namespace {

double WholeDegreesToRadians(int32_t degrees) {
  int32_t reduced = degrees % 360;  // keeps the sign of the angle
  if (reduced < 0) reduced += 360;
  return reduced * kDegree;
}

}  // namespace

VertexTurn MakeVertexTurn(int32_t ax, int32_t ay, int32_t az) {
  const double x = WholeDegreesToRadians(ax), y = WholeDegreesToRadians(ay), z = WholeDegreesToRadians(az);
  return {std::cos(x), std::sin(x), std::cos(y), std::sin(y), std::cos(z), std::sin(z)};
}

Vertex TurnVertex(const VertexTurn& t, Vertex v) {
  const double x1 = v.x * t.cosY + v.z * t.sinY;
  const double z1 = v.z * t.cosY - v.x * t.sinY;
  const double y2 = v.y * t.cosX - z1 * t.sinX;
  const double z2 = z1 * t.cosX + v.y * t.sinX;
  const double x3 = x1 * t.cosZ - y2 * t.sinZ;
  const double y3 = x1 * t.sinZ + y2 * t.cosZ;
  // Coordinates far beyond 32 bits (a turned corner of a huge pack) wrap like any integer argument.
  return {ToInt32(x3), ToInt32(y3), ToInt32(z2)};
}

}  // namespace rokuro
