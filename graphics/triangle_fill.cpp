// Span filling of triangles with the painter's own sampling rule.
#include "graphics/triangle_fill.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rokuro {

namespace {

constexpr int64_t kSpanFillLimit = int64_t{1} << 22;
constexpr int64_t kOne = 65536;  // 1.0 in 16.16 fixed point

// One edge walked down the rows. The painter samples every row through its centre: the crossing of
// the edge with the row's centre line, plus half a pixel, in 16.16 fixed point, with the slope
// rounded towards zero to 1/65536 of a pixel per row and added once per row. A row is filled from
// the column of its left crossing up to, not including, the column of its right crossing.
struct EdgeWalk {
  int64_t x;
  int64_t step;
};

// Starts the edge from `upper` to `lower` (upper.y < lower.y) at `row`.
EdgeWalk StartEdge(QPoint upper, QPoint lower, int64_t row) {
  const double slope = static_cast<double>(lower.x() - upper.x()) / static_cast<double>(lower.y() - upper.y());
  const auto step = static_cast<int64_t>(slope * static_cast<double>(kOne));
  // The first sample lies half a row below the edge's start: half a step, rounded down.
  return {int64_t{upper.x()} * kOne + kOne / 2 + step * (row - upper.y()) + (step >> 1), step};
}

int64_t Column(int64_t x, int64_t width) { return std::clamp<int64_t>(x >> 16, 0, width); }

}  // namespace

bool FillTriangleSpans(QImage& surface, std::span<const QPoint, 3> corners, QRgb colour) {
  if (surface.format() != QImage::Format_RGB32 && surface.format() != QImage::Format_ARGB32) return false;
  const int64_t width = surface.width(), height = surface.height();
  for (const QPoint& p : corners) {
    if (p.x() <= -kSpanFillLimit || p.x() >= kSpanFillLimit || p.y() <= -kSpanFillLimit || p.y() >= kSpanFillLimit)
      return false;
    if (p.x() >= width) return false;
  }
  std::array<QPoint, 3> v{corners[0], corners[1], corners[2]};
  std::sort(v.begin(), v.end(), [](const QPoint& a, const QPoint& b) { return a.y() < b.y(); });
  // Rows v[0].y up to v[2].y - 1 are crossed by two edges: the long one from top to bottom, and the
  // upper or the lower short one.
  const int64_t firstRow = std::max<int64_t>(v[0].y(), 0), lastRow = std::min<int64_t>(v[2].y() - 1, height - 1);
  if (firstRow > lastRow) return true;

  uchar* const bits = surface.bits();
  const qsizetype stride = surface.bytesPerLine();
  const QRgb pixel = colour | 0xff000000u;
  EdgeWalk longEdge = StartEdge(v[0], v[2], firstRow);
  const auto fillRows = [&](int64_t from, int64_t to, EdgeWalk shortEdge) {
    for (int64_t y = from; y <= to; ++y) {
      int64_t left = Column(longEdge.x, width), right = Column(shortEdge.x, width);
      if (left > right) std::swap(left, right);
      QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
      std::fill(row + left, row + right, pixel);
      longEdge.x += longEdge.step;
      shortEdge.x += shortEdge.step;
    }
  };
  const int64_t upperEnd = std::min<int64_t>(v[1].y() - 1, lastRow);
  if (firstRow <= upperEnd) fillRows(firstRow, upperEnd, StartEdge(v[0], v[1], firstRow));
  const int64_t lowerStart = std::max<int64_t>(v[1].y(), firstRow);
  if (lowerStart <= lastRow) fillRows(lowerStart, lastRow, StartEdge(v[1], v[2], lowerStart));
  return true;
}

}  // namespace rokuro
