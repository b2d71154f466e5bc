// Local turns with the recovery of three angles from the turned axes; local and world moves.
#include "render3d/orientation.h"

#include <cmath>

#include "engine/call.h"
#include "render3d/vertex_turn.h"

namespace rokuro {

namespace {

// The turned axes are this long; only a reference length.
constexpr double kReferenceLength = 40000;

// Angles of the turn composition are not reduced: a negative one gets 360 added once.
double Radians(double degrees) { return (degrees < 0 ? degrees + 360 : degrees) * kDegree; }

Vector3 Turn(Axis axis, Vector3 v, double degrees) {
  switch (axis) {
    case Axis::kX: return TurnX(v, Radians(degrees));
    case Axis::kY: return TurnY(v, Radians(degrees));
    case Axis::kZ: return TurnZ(v, Radians(degrees));
  }
  return v;
}

// Applies M = Rz(z)·Rx(x)·Ry(y) of the given angles.
Vector3 TurnBy(Vector3 v, Vector3 angles) {
  return Turn(Axis::kZ, Turn(Axis::kX, Turn(Axis::kY, v, angles.y), angles.x), angles.z);
}

double AcosDegrees(double c) { return std::acos(c) / kDegree; }

double& Component(Vector3& v, Axis axis) {
  switch (axis) {
    case Axis::kX: return v.x;
    case Axis::kY: return v.y;
    case Axis::kZ: return v.z;
  }
  return v.x;
}

}  // namespace

Vector3 RecoverAngles(Vector3 a, Vector3 b) {
  // z from where the y axis went. When it went along z (bx = by = 0) the z angle is free, because
  // the y angle then turns in the same plane; it stays 0.
  const double xyLength = std::sqrt(b.x * b.x + b.y * b.y);
  double z = 0;
  if (xyLength != 0) z = b.x >= 0 ? 360 - AcosDegrees(b.y / xyLength) : AcosDegrees(b.y / xyLength);
  a = Turn(Axis::kZ, a, -z);
  b = Turn(Axis::kZ, b, -z);

  const double yzLength = std::sqrt(b.y * b.y + b.z * b.z);
  const double x = b.z >= 0 ? AcosDegrees(b.y / yzLength) : 360 - AcosDegrees(b.y / yzLength);
  a = Turn(Axis::kX, a, -x);

  const double xzLength = std::sqrt(a.x * a.x + a.z * a.z);
  const double y = a.z < 0 ? AcosDegrees(a.x / xzLength) : 360 - AcosDegrees(a.x / xzLength);
  return {x, y, z};
}

void TurnLocal(Pack& pack, Axis axis, int32_t degrees) {
  if (pack.count == 0) return;
  const Vector3 a = TurnBy(Turn(axis, {kReferenceLength, 0, 0}, degrees), pack.rotation);
  const Vector3 b = TurnBy(Turn(axis, {0, kReferenceLength, 0}, degrees), pack.rotation);
  pack.rotation = RecoverAngles(a, b);
}

void MoveLocal(Pack& pack, Axis axis, int32_t distance) {
  if (pack.count == 0) return;
  Vertex step;
  switch (axis) {
    case Axis::kX: step.x = distance; break;
    case Axis::kY: step.y = distance; break;
    case Axis::kZ: step.z = distance; break;
  }
  const VertexTurn turn = MakeVertexTurn(ToInt32(pack.rotation.x), ToInt32(pack.rotation.y), ToInt32(pack.rotation.z));
  const Vertex moved = TurnVertex(turn, step);
  pack.position.x += moved.x;
  pack.position.y += moved.y;
  pack.position.z += moved.z;
}

void MoveWorld(Pack& pack, Axis axis, int32_t distance) {
  if (pack.count == 0) return;
  Component(pack.position, axis) += distance;
}

}  // namespace rokuro
