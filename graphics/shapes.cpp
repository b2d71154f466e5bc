// Rectangles and polygons pixel by pixel; ellipses and their parts through QPainter.
#include "graphics/shapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/pixel_lines.h"

namespace rokuro {

namespace {

// A box with its corners in order: right and bottom are the first columns and rows outside it.
struct OrderedBox {
  int64_t left, top, right, bottom;
};

bool Order(Corners box, OrderedBox& out) {
  out = {std::min(box.x1, box.x2), std::min(box.y1, box.y2), std::max(box.x1, box.x2), std::max(box.y1, box.y2)};
  return out.left < out.right && out.top < out.bottom;
}

QRect BoxArea(const QImage& surface, const OrderedBox& box) {
  return ClippedArea(surface, box.left, box.top, box.right - 1, box.bottom - 1);
}

// Qt's figures reach from x to x + width inclusive, so the box loses its far row and column here.
QRectF FigureRect(const OrderedBox& box) {
  return QRectF(static_cast<qreal>(box.left), static_cast<qreal>(box.top), static_cast<qreal>(box.right - box.left - 1),
                static_cast<qreal>(box.bottom - box.top - 1));
}

// A painter set up like a fresh device context with the primitive's pen and brush selected.
void Prepare(QPainter& painter, const ShapeStyle& style) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(QColor::fromRgb(style.pen.colour), 0);  // width 0: cosmetic, one pixel at any transform
  pen.setCapStyle(Qt::FlatCap);
  if (style.pen.dotted) {
    pen.setDashPattern({1, 1});
    if (style.opaqueGaps) {
      painter.setBackgroundMode(Qt::OpaqueMode);
      painter.setBackground(QColor::fromRgb(kGapColour));
    }
  }
  painter.setPen(pen);
  painter.setBrush(style.brush.hollow ? QBrush(Qt::NoBrush) : QBrush(QColor::fromRgb(style.brush.colour)));
}

// A closed outline through the points; each edge's end pixel is the next edge's first.
void DrawOutline(QImage& surface, std::span<const QPoint> points, const ShapeStyle& style) {
  int64_t phase = 0;
  for (size_t i = 0; i < points.size(); ++i)
    phase = DrawLinePixels(surface, points[i], points[(i + 1) % points.size()], style.pen, style.opaqueGaps, phase);
}

}  // namespace

QRect PaintRectangle(QImage& surface, Corners corners, const ShapeStyle& style) {
  OrderedBox box{};
  if (!Order(corners, box)) return {};
  const int left = static_cast<int>(box.left), top = static_cast<int>(box.top);
  const int right = static_cast<int>(box.right - 1), bottom = static_cast<int>(box.bottom - 1);
  if (left == right || top == bottom) {  // one pixel thick: the outline is a single run of pixels
    DrawLinePixels(surface, {left, top}, {right, bottom}, style.pen, style.opaqueGaps, 0, true);
    return BoxArea(surface, box);
  }
  if (!style.brush.hollow)
    FillPixels(surface, ClippedArea(surface, box.left + 1, box.top + 1, box.right - 2, box.bottom - 2), style.brush.colour);
  const QPoint outline[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  DrawOutline(surface, outline, style);
  return BoxArea(surface, box);
}

QRect PaintRoundRect(QImage& surface, Corners corners, int32_t w, int32_t h, const ShapeStyle& style) {
  OrderedBox box{};
  if (!Order(corners, box)) return {};
  QPainter painter(&surface);
  Prepare(painter, style);
  // Qt clamps the radii to half the box, as the platform clamps the corner ellipse to the box.
  painter.drawRoundedRect(FigureRect(box), std::fabs(w / 2.0), std::fabs(h / 2.0));
  return BoxArea(surface, box);
}

QRect PaintEllipse(QImage& surface, Corners corners, const ShapeStyle& style) {
  OrderedBox box{};
  if (!Order(corners, box)) return {};
  QPainter painter(&surface);
  Prepare(painter, style);
  painter.drawEllipse(FigureRect(box));
  return BoxArea(surface, box);
}

QRect PaintPolygon(QImage& surface, std::span<const QPoint> points, const ShapeStyle& style) {
  if (points.empty()) return {};
  if (!style.brush.hollow) {
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(style.brush.colour));
    painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
  }
  DrawOutline(surface, points, style);
  int64_t left = points[0].x(), right = left, top = points[0].y(), bottom = top;
  for (const QPoint& p : points) {
    left = std::min<int64_t>(left, p.x()), right = std::max<int64_t>(right, p.x());
    top = std::min<int64_t>(top, p.y()), bottom = std::max<int64_t>(bottom, p.y());
  }
  return ClippedArea(surface, left, top, right, bottom);
}

QRect PaintLine(QImage& surface, QPoint from, QPoint to, const LinePen& pen, bool opaqueGaps) {
  DrawLinePixels(surface, from, to, pen, opaqueGaps, 0);
  return ClippedArea(surface, std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::max(from.x(), to.x()),
                     std::max(from.y(), to.y()));
}

QRect PaintPixel(QImage& surface, QPoint at, QRgb colour) {
  if (!surface.rect().contains(at)) return {};
  FillPixels(surface, QRect(at, at), colour);
  return QRect(at, at);
}

// The rays through `start` and `end` are turned into Qt's angles, which are counterclockwise and
// measured on the circle that the ellipse is stretched from: dividing by the radii maps the ellipse
// to that circle and keeps rays as rays.
QRect PaintArcFigure(QImage& surface, ArcFigure figure, Corners corners, QPoint start, QPoint end, const ShapeStyle& style) {
  OrderedBox box{};
  if (!Order(corners, box)) return {};
  const double cx = (static_cast<double>(box.left) + static_cast<double>(box.right)) / 2;
  const double cy = (static_cast<double>(box.top) + static_cast<double>(box.bottom)) / 2;
  const double rx = static_cast<double>(box.right - box.left) / 2, ry = static_cast<double>(box.bottom - box.top) / 2;
  const auto angleOf = [&](QPoint p) { return std::atan2(-(p.y() - cy) / ry, (p.x() - cx) / rx) * 180 / std::numbers::pi; };
  const double startAngle = angleOf(start);
  double span = std::fmod(angleOf(end) - startAngle, 360.0);
  if (span <= 0) span += 360;  // equal rays: the whole ellipse

  const QRectF rect = FigureRect(box);
  QPainterPath path;
  if (figure == ArcFigure::kPie) path.moveTo(rect.center());
  else path.arcMoveTo(rect, startAngle);
  path.arcTo(rect, startAngle, span);
  if (figure != ArcFigure::kArc) path.closeSubpath();
  path.setFillRule(Qt::OddEvenFill);

  QPainter painter(&surface);
  Prepare(painter, style);
  if (figure == ArcFigure::kArc) painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  return BoxArea(surface, box);
}

}  // namespace rokuro
