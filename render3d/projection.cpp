// Projection, facing, shading and ordering of a pack's triangles.
#include "render3d/projection.h"

#include <algorithm>
#include <cmath>

#include "engine/call.h"
#include "render3d/vertex_turn.h"

namespace rokuro {

namespace {

// Turned and moved: screen-plane coordinates before perspective and the depth Z' = Z + pz.
struct ViewVertex {
  int64_t x, y, depth;
};

// Truncated towards zero, as the conversion does.
int32_t ScreenCoordinate(double value) {
  const double limit = kScreenCoordinateLimit;
  return static_cast<int32_t>(std::clamp(value, -limit, limit));
}

}  // namespace

std::vector<ScreenTriangle> ProjectPack(const Pack& pack, const ViewSettings& view) {
  // The work list grows as far as it needs: every facing triangle is drawn, also past 1024.
  std::vector<ScreenTriangle> visible;
  visible.reserve(pack.count);
  const VertexTurn turn = MakeVertexTurn(ToInt32(pack.rotation.x), ToInt32(pack.rotation.y), ToInt32(pack.rotation.z));
  const int64_t px = ToInt32(pack.position.x), py = ToInt32(pack.position.y), pz = ToInt32(pack.position.z);
  const double eye = view.eyeDistance;
  const std::span<const int32_t> values = pack.Triangles();

  for (size_t t = 0; t < values.size(); t += kTriangleValues) {
    const int32_t* v = &values[t];
    std::array<ViewVertex, 3> turned;
    for (int i = 0; i < 3; ++i) {
      const Vertex r = TurnVertex(turn, {v[3 * i], v[3 * i + 1], v[3 * i + 2]});
      turned[i] = {r.x + px, r.y + py, r.z + pz};
    }
    // At or behind the eye the scale is infinite or mirrors; such a triangle is not drawn at all.
    const auto atOrBehindEye = [eye](const ViewVertex& p) { return !(p.depth + eye > 0); };
    if (std::any_of(turned.begin(), turned.end(), atOrBehindEye)) continue;
    ScreenTriangle out;
    for (int i = 0; i < 3; ++i) {
      const double scale = eye / (turned[i].depth + eye);
      out.points[i] = {ScreenCoordinate(turned[i].x * scale + view.centreX),
                       ScreenCoordinate(turned[i].y * scale + view.centreY)};
    }

    // Facing: the screen points must run clockwise (screen y grows downwards); edge-on is dropped.
    const int64_t ax = int64_t{out.points[1].x} - out.points[0].x, ay = int64_t{out.points[1].y} - out.points[0].y;
    const int64_t bx = int64_t{out.points[2].x} - out.points[0].x, by = int64_t{out.points[2].y} - out.points[0].y;
    const int64_t nz = ax * by - ay * bx;
    if (nz <= 0) continue;

    // Shading on a mixed normal: x and y differences are screen pixels, z differences are depths.
    const double az = static_cast<double>(turned[1].depth - turned[0].depth);
    const double bz = static_cast<double>(turned[2].depth - turned[0].depth);
    const double nx = ay * bz - az * by;
    const double ny = az * bx - ax * bz;
    const double nzd = static_cast<double>(nz);
    const double f = (nzd / std::sqrt(nx * nx + ny * ny + nzd * nzd) + 2) / 3;
    out.red = static_cast<int32_t>(v[9] * f);
    out.green = static_cast<int32_t>(v[10] * f);
    out.blue = static_cast<int32_t>(v[11] * f);
    out.depth = (turned[0].depth + turned[1].depth + turned[2].depth) / 3;
    visible.push_back(out);
  }
  return visible;
}

// The same order as inserting each triangle, in turn, before the first one from the far end that
// is not deeper than it.
void OrderFarToNear(std::vector<ScreenTriangle>& triangles) {
  std::reverse(triangles.begin(), triangles.end());
  std::stable_sort(triangles.begin(), triangles.end(),
                   [](const ScreenTriangle& a, const ScreenTriangle& b) { return a.depth > b.depth; });
}

}  // namespace rokuro
