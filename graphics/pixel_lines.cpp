// Bresenham lines bounded by the surface, and plain rectangle fills.
#include "graphics/pixel_lines.h"

#include <algorithm>
#include <cstdlib>

namespace rokuro {

// Step i of the line sits at major + i along the longer axis and at
// minor + floor((2 i |d minor| + |d major|) / (2 |d major|)) across it. The walk starts at the first
// step on the surface's extent of the longer axis, so it never takes more steps than that extent.
int64_t DrawLinePixels(QImage& surface, QPoint from, QPoint to, const LinePen& pen, bool opaqueGaps, int64_t phase,
                       bool includeEnd) {
  const int64_t dx = int64_t{to.x()} - from.x(), dy = int64_t{to.y()} - from.y();
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int64_t steps = major + (includeEnd ? 1 : 0);
  if (steps == 0) return phase;

  const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t majorStart = xMajor ? from.x() : from.y();
  const int64_t minorStart = xMajor ? from.y() : from.x();
  const int64_t majorExtent = xMajor ? surface.width() : surface.height();
  const int64_t minorExtent = xMajor ? surface.height() : surface.width();

  int64_t first = majorStep > 0 ? -majorStart : majorStart - (majorExtent - 1);
  int64_t last = majorStep > 0 ? majorExtent - 1 - majorStart : majorStart;
  first = std::max<int64_t>(first, 0);
  last = std::min(last, steps - 1);

  const int64_t denominator = 2 * std::max<int64_t>(major, 1);
  // A line that starts on the surface (the common case) needs no 128-bit division.
  int64_t across = 0, remainder = major;
  if (first > 0) {
    const __int128 numerator = static_cast<__int128>(2) * first * minor + major;
    across = static_cast<int64_t>(numerator / denominator);
    remainder = static_cast<int64_t>(numerator % denominator);
  }
  PixelWriter pixels(surface);
  for (int64_t i = first; i <= last; ++i) {
    const int64_t along = majorStart + majorStep * i;
    const int64_t side = minorStart + minorStep * across;
    if (side >= 0 && side < minorExtent) {
      const int x = static_cast<int>(xMajor ? along : side);
      const int y = static_cast<int>(xMajor ? side : along);
      const bool dot = !pen.dotted || (phase + i) % 2 == 0;
      if (dot)
        pixels.Write(x, y, pen.colour);
      else if (opaqueGaps)
        pixels.Write(x, y, kGapColour);
    }
    remainder += 2 * minor;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++across;
    }
  }
  return phase + steps;
}

void FillPixels(QImage& surface, const QRect& area, QRgb colour) {
  if (area.isEmpty()) return;
  if (surface.format() != QImage::Format_RGB32 && surface.format() != QImage::Format_ARGB32) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) surface.setPixelColor(x, y, QColor::fromRgb(colour));
    return;
  }
  for (int y = area.top(); y <= area.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
    std::fill(row + area.left(), row + area.right() + 1, colour | 0xff000000u);
  }
}

QRect ClippedArea(const QImage& surface, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  left = std::max<int64_t>(left, 0);
  top = std::max<int64_t>(top, 0);
  right = std::min<int64_t>(right, surface.width() - 1);
  bottom = std::min<int64_t>(bottom, surface.height() - 1);
  if (left > right || top > bottom) return {};
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
               QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

}  // namespace rokuro
