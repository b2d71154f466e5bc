// Points on an ellipse for the angles of Pie, Chord and Arc.
#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/shapes.h"

namespace rokuro {

namespace {

// The run-time's value of pi; a more exact one moves some points by a pixel.
constexpr double kPi = 3.141592;

int ToCoordinate(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

QPoint ArcPoint(Corners box, int32_t angle) {
  const int64_t mx = (int64_t{box.x1} + box.x2) / 2, hx = (int64_t{box.x2} - box.x1) / 2;
  const int64_t my = (int64_t{box.y1} + box.y2) / 2, hy = (int64_t{box.y2} - box.y1) / 2;
  const double t = static_cast<double>((450 - int64_t{angle}) % 360) * kPi / 180;

  int64_t x = 0, y = 0;
  switch (angle) {
    case 0:
    case 180:
    case 360: x = mx; break;
    case 90: x = box.x2; break;
    case 270: x = box.x1; break;
    default: x = mx + static_cast<int64_t>(std::trunc(std::cos(t) * static_cast<double>(hx)));
  }
  switch (angle) {
    case 0:
    case 360: y = box.y1; break;
    case 90:
    case 270: y = my; break;
    case 180: y = box.y2; break;
    default: y = my - static_cast<int64_t>(std::trunc(std::sin(t) * static_cast<double>(hy)));
  }
  return QPoint(ToCoordinate(x), ToCoordinate(y));
}

}  // namespace rokuro
