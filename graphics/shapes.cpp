// Rectangles, polygons, lines and points pixel by pixel; polygons are filled through QPainter except
// for triangles, which are filled span by span with the same pixels.
#include "graphics/shapes.h"

#include <QPainter>

#include <algorithm>

#include "graphics/pixel_lines.h"
#include "graphics/shape_box.h"
#include "graphics/triangle_fill.h"

namespace rokuro {

namespace {

// A closed outline through the points; each edge's end pixel is the next edge's first.
void DrawOutline(QImage& surface, std::span<const QPoint> points, const ShapeStyle& style) {
  // The dotted pattern's phase returned by each edge feeds the next one, so a dotted outline runs
  // on around the corners instead of starting over on every edge.
  int64_t phase = 0;
  for (size_t i = 0; i < points.size(); ++i)
    phase = DrawLinePixels(surface, points[i], points[(i + 1) % points.size()], style.pen, style.opaqueGaps, phase);
}

}  // namespace

// Order swaps the corners first. For example, corners (10, 5, 3, 8) become the box left 3, top 5,
// right 10, bottom 8, which covers columns 3..9 and rows 5..7.
QRect PaintRectangle(QImage& surface, Corners corners, const ShapeStyle& style) {
  OrderedBox box{};
  if (!Order(corners, box)) return {};
  const int left = static_cast<int>(box.left), top = static_cast<int>(box.top);
  const int right = static_cast<int>(box.right - 1), bottom = static_cast<int>(box.bottom - 1);
  // A closed four-corner outline would go over the same run of pixels twice, so one line is drawn
  // instead. For example, a box from (2, 4) to (3, 9) becomes the line from (2, 4) to (2, 8).
  if (left == right || top == bottom) {  // one pixel thick: the outline is a single run of pixels
    DrawLinePixels(surface, {left, top}, {right, bottom}, style.pen, style.opaqueGaps, 0, true);
    return BoxArea(surface, box);
  }
  // The fill is inset by one pixel on every side, so the outline drawn afterwards alone sets the
  // border. For example, a box covering columns 0..9 is filled on columns 1..8.
  if (!style.brush.hollow)
    FillPixels(surface, ClippedArea(surface, box.left + 1, box.top + 1, box.right - 2, box.bottom - 2),
               style.brush.colour);
  const QPoint outline[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  DrawOutline(surface, outline, style);
  return BoxArea(surface, box);
}

// A triangle is span-filled when FillTriangleSpans accepts it. Otherwise QPainter fills it, and
// the outline is always drawn on top of the fill.
QRect PaintPolygon(QImage& surface, std::span<const QPoint> points, const ShapeStyle& style) {
  if (points.empty()) return {};
  const bool spanFilled =
      !style.brush.hollow && points.size() == 3 && FillTriangleSpans(surface, points.first<3>(), style.brush.colour);
  if (!style.brush.hollow && !spanFilled) {
    QPainter painter(&surface);
    // With antialiasing off, each pixel is either set to the brush colour or left alone.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(style.brush.colour));
    painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
  }
  DrawOutline(surface, points, style);
  // The changed area is the points' bounding box, kept in 64 bits and then clipped to the surface.
  int64_t left = points[0].x(), right = left, top = points[0].y(), bottom = top;
  for (const QPoint& p : points) {
    left = std::min<int64_t>(left, p.x()), right = std::max<int64_t>(right, p.x());
    top = std::min<int64_t>(top, p.y()), bottom = std::max<int64_t>(bottom, p.y());
  }
  return ClippedArea(surface, left, top, right, bottom);
}

// The area covers both endpoints even though the end pixel is not set.
QRect PaintLine(QImage& surface, QPoint from, QPoint to, const LinePen& pen, bool opaqueGaps) {
  DrawLinePixels(surface, from, to, pen, opaqueGaps, 0);
  return ClippedArea(surface, std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::max(from.x(), to.x()),
                     std::max(from.y(), to.y()));
}

QRect PaintPixel(QImage& surface, QPoint at, QRgb colour) {
  // A point off the surface draws nothing and reports an empty area.
  if (!surface.rect().contains(at)) return {};
  FillPixels(surface, QRect(at, at), colour);
  return QRect(at, at);
}

}  // namespace rokuro
