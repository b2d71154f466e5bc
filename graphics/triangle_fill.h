// The inside of a triangle written straight into a 32-bit surface, as the painter fills it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <span>

namespace rokuro {

// Fills the triangle's inside in even-odd mode, pixel for pixel as QPainter fills the same closed
// polygon without a pen. Returns false, having written nothing, where it cannot promise that: a
// surface that is not 32-bit RGB, a corner at or beyond 2^22 in either direction (the painter cuts
// such polygons up itself), or a corner right of the surface's last column (the painter's own
// clipping at the right edge rounds differently). The caller then paints through QPainter.
bool FillTriangleSpans(QImage& surface, std::span<const QPoint, 3> corners, QRgb colour);

}  // namespace rokuro
