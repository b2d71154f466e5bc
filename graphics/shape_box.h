// The box of a box-based figure with its corners in order, and the part of a surface it covers.
#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>

#include "graphics/pixel_lines.h"
#include "graphics/shapes.h"

namespace rokuro {

// Right and bottom are the first column and row outside the box; 64 bits hold any 32-bit corners.
struct OrderedBox {
  int64_t left, top, right, bottom;
  int64_t Width() const { return right - left; }
  int64_t Height() const { return bottom - top; }
};

// False for a box of no width or no height, which draws nothing.
inline bool Order(Corners box, OrderedBox& out) {
  out = {std::min(box.x1, box.x2), std::min(box.y1, box.y2), std::max(box.x1, box.x2), std::max(box.y1, box.y2)};
  return out.left < out.right && out.top < out.bottom;
}

inline QRect BoxArea(const QImage& surface, const OrderedBox& box) {
  return ClippedArea(surface, box.left, box.top, box.right - 1, box.bottom - 1);
}

}  // namespace rokuro
