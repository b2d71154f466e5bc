// Lines pixel by pixel, as the platform sets them: the end pixel is not set, dots run on at corners.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstdint>

#include "graphics/colours.h"

namespace rokuro {

// The colour of a dotted pen's gaps in opaque background mode.
inline constexpr QRgb kGapColour = 0xffffffff;

// Writes single pixels, which the caller has checked lie on the surface; the screens are
// Format_RGB32, other formats go the slow way.
class PixelWriter {
 public:
  explicit PixelWriter(QImage& surface)
      : surface_(surface),
        direct_(surface.format() == QImage::Format_RGB32 || surface.format() == QImage::Format_ARGB32),
        bits_(direct_ ? surface.bits() : nullptr),
        stride_(surface.bytesPerLine()) {}

  void Write(int x, int y, QRgb colour) {
    if (direct_)
      reinterpret_cast<QRgb*>(bits_ + y * stride_)[x] = colour | 0xff000000u;
    else
      surface_.setPixelColor(x, y, QColor::fromRgb(colour));
  }

 private:
  QImage& surface_;
  bool direct_;
  uchar* bits_;
  qsizetype stride_;
};

// Writes the pixels of the line from `from` towards `to` that lie on the surface: one pixel per step
// along the longer axis, the end pixel left out unless `includeEnd`. The walk is bounded by the
// surface, whatever the coordinates. `phase` is the position of the first pixel in the dotted pattern
// (even: dot, odd: gap); the result is the phase after the line, so that an outline's dots run on
// across its corners.
int64_t DrawLinePixels(QImage& surface, QPoint from, QPoint to, const LinePen& pen, bool opaqueGaps, int64_t phase,
                       bool includeEnd = false);

// Fills a rectangle of the surface (already clipped to it) with one colour.
void FillPixels(QImage& surface, const QRect& area, QRgb colour);

// The rectangle from (left, top) to (right, bottom), both included, clipped to the surface; computed
// in 64 bits so that any 32-bit coordinates are safe.
QRect ClippedArea(const QImage& surface, int64_t left, int64_t top, int64_t right, int64_t bottom);

}  // namespace rokuro
