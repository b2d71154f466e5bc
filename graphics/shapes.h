// The drawing primitives on one surface, with the platform's pixel rules. The drawing commands and
// the bitmap buttons' drawing commands paint through these.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <span>

#include "graphics/colours.h"

namespace rokuro {

// Two opposite corners of a box, as the script gives them. Box-based figures cover the pixels
// x1 <= x < x2 and y1 <= y < y2; corners given the other way round are swapped first, and a box of no
// width or no height draws nothing.
struct Corners {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// How one primitive paints: its pen, its brush, and whether a dotted pen's gaps are painted white
// (opaque background mode) or leave the pixels beneath alone.
struct ShapeStyle {
  LinePen pen;
  FillBrush brush;
  bool opaqueGaps = true;
};

// Each primitive gives the part of the surface it may have changed.
QRect PaintRectangle(QImage& surface, Corners box, const ShapeStyle& style);
// w, h: width and height of the ellipse that rounds the corners (held to the box); its four quarters
// are the corners.
QRect PaintRoundRect(QImage& surface, Corners box, int32_t w, int32_t h, const ShapeStyle& style);
// The ellipse that the arc figures and the corners of rounded boxes are cut from.
QRect PaintEllipse(QImage& surface, Corners box, const ShapeStyle& style);
// A closed polygon, filled in even-odd mode; every edge leaves out its end pixel, which the next edge
// sets. Draw3DPack paints its triangles through this too.
QRect PaintPolygon(QImage& surface, std::span<const QPoint> points, const ShapeStyle& style);
// A line from `from` to `to`, end pixel not set.
QRect PaintLine(QImage& surface, QPoint from, QPoint to, const LinePen& pen, bool opaqueGaps);
QRect PaintPixel(QImage& surface, QPoint at, QRgb colour);

// The figures cut from the ellipse in a box: they run counterclockwise from the ray through `start`
// to the ray through `end` (the whole ellipse when both rays agree).
enum class ArcFigure { kArc, kChord, kPie };
QRect PaintArcFigure(QImage& surface, ArcFigure figure, Corners box, QPoint start, QPoint end, const ShapeStyle& style);

// The point of angle a (whole degrees clockwise from twelve o'clock) on the ellipse in a box, by the
// run-time's own formula: the four quarter angles exactly, every other angle through cosine and sine
// of ((450 - a) rem 360) x 3.141592 / 180, truncated.
QPoint ArcPoint(Corners box, int32_t angle);

}  // namespace rokuro
