// Block copies between surfaces: stretching, mirroring, raster operations, colour scaling.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>

namespace rokuro {

// CopyBMP's modes 0 to 4: destination = source, NOT source, destination OR source, destination AND
// source, destination XOR source.
enum class RasterMode : uint8_t { kCopy, kNotSource, kOr, kAnd, kXor };
// Any mode outside 0 to 4 copies.
RasterMode RasterModeFor(int32_t mode);

// A block of a surface. A negative width runs leftwards from x (the pixels x, x - 1, ...,
// x + width + 1), a negative height upwards from y; a block whose direction differs between source and
// destination is copied mirrored.
struct Block {
  int64_t x = 0, y = 0, width = 0, height = 0;
};

// Copies the source block onto the destination block, scaled to its size by taking the nearest
// source pixel (the first of each run that a shrink drops together). Destination pixels outside the
// destination, or whose source pixel lies outside the source, are left alone; the work is bounded by
// the destination's size, whatever the blocks. Source and destination may be the same surface and
// overlap. Gives the part of the destination that changed.
QRect CopyBlock(const QImage& source, Block from, QImage& destination, Block to, RasterMode mode);

// Copies the block `from` to `to` with every colour channel v becoming v x percent / 100, truncated,
// capped at 255 above and at 0 below (a negative percent makes black).
QRect ShiftBlockColour(const QImage& source, Block from, QImage& destination, QPoint to, int32_t percent);

}  // namespace rokuro
