// Block transfers pixel by pixel over the part of the destination they reach.
#include "graphics/block_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace rokuro {

RasterMode RasterModeFor(int32_t mode) {
  return mode >= 0 && mode <= 4 ? static_cast<RasterMode>(mode) : RasterMode::kCopy;
}

namespace {

constexpr QRgb kOpaque = 0xff000000u;

// For one axis, the destination positions that lie on the destination and the source position that
// each of them takes, dropping those whose source lies off the source.
struct AxisMap {
  std::vector<int> destination, source;
};

AxisMap MapAxis(int64_t fromStart, int64_t fromSize, int64_t sourceExtent, int64_t toStart, int64_t toSize,
                int64_t destinationExtent) {
  AxisMap map;
  const int64_t count = std::llabs(toSize), fromCount = std::llabs(fromSize);
  if (count == 0 || fromCount == 0) return map;
  const int64_t toStep = toSize < 0 ? -1 : 1, fromStep = fromSize < 0 ? -1 : 1;
  const int64_t first = std::max<int64_t>(0, toStep > 0 ? -toStart : toStart - (destinationExtent - 1));
  const int64_t last = std::min<int64_t>(count - 1, toStep > 0 ? destinationExtent - 1 - toStart : toStart);
  for (int64_t k = first; k <= last; ++k) {
    const int64_t s = fromStart + fromStep * (k * fromCount / count);
    if (s < 0 || s >= sourceExtent) continue;
    map.destination.push_back(static_cast<int>(toStart + toStep * k));
    map.source.push_back(static_cast<int>(s));
  }
  return map;
}

QRect MappedArea(const AxisMap& xs, const AxisMap& ys) {
  if (xs.destination.empty() || ys.destination.empty()) return {};
  const auto [left, right] = std::minmax_element(xs.destination.begin(), xs.destination.end());
  const auto [top, bottom] = std::minmax_element(ys.destination.begin(), ys.destination.end());
  return QRect(QPoint(*left, *top), QPoint(*right, *bottom));
}

bool Is32Bit(const QImage& image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

// Moves every mapped pixel with combine(source pixel, destination pixel). When source and destination
// are one surface, the source part is copied first so that an overlap reads the pixels as they were.
template <typename Combine>
QRect Transfer(const QImage& source, Block from, QImage& destination, Block to, Combine combine) {
  if (!Is32Bit(destination) || source.isNull()) return {};
  AxisMap xs = MapAxis(from.x, from.width, source.width(), to.x, to.width, destination.width());
  AxisMap ys = MapAxis(from.y, from.height, source.height(), to.y, to.height, destination.height());
  const QRect changed = MappedArea(xs, ys);
  if (changed.isEmpty()) return {};

  const auto [sourceLeft, sourceRight] = std::minmax_element(xs.source.begin(), xs.source.end());
  const auto [sourceTop, sourceBottom] = std::minmax_element(ys.source.begin(), ys.source.end());
  const QRect read(QPoint(*sourceLeft, *sourceTop), QPoint(*sourceRight, *sourceBottom));
  const QImage part = source.copy(read).convertToFormat(QImage::Format_RGB32);
  for (int& x : xs.source) x -= read.left();
  for (int& y : ys.source) y -= read.top();

  for (size_t row = 0; row < ys.destination.size(); ++row) {
    const QRgb* in = reinterpret_cast<const QRgb*>(part.constScanLine(ys.source[row]));
    QRgb* out = reinterpret_cast<QRgb*>(destination.scanLine(ys.destination[row]));
    for (size_t column = 0; column < xs.destination.size(); ++column) {
      QRgb& pixel = out[xs.destination[column]];
      pixel = combine(in[xs.source[column]], pixel) | kOpaque;
    }
  }
  return changed;
}

// A plain copy of equal sizes, the editor's copy of its 3D view on every redraw: whole rows at a
// time. Rows are taken in the order that leaves an overlapping source unread until it is copied.
QRect CopyRows(const QImage& source, Block from, QImage& destination, Block to) {
  const int64_t shiftX = to.x - from.x, shiftY = to.y - from.y;
  const int64_t left = std::max({to.x, int64_t{0}, shiftX});
  const int64_t top = std::max({to.y, int64_t{0}, shiftY});
  const int64_t right = std::min({to.x + to.width, int64_t{destination.width()}, source.width() + shiftX});
  const int64_t bottom = std::min({to.y + to.height, int64_t{destination.height()}, source.height() + shiftY});
  if (left >= right || top >= bottom) return {};
  const size_t bytes = static_cast<size_t>(right - left) * sizeof(QRgb);
  const bool upwards = &source == &destination && shiftY > 0;
  for (int64_t i = 0; i < bottom - top; ++i) {
    const int64_t y = upwards ? bottom - 1 - i : top + i;
    QRgb* out = reinterpret_cast<QRgb*>(destination.scanLine(static_cast<int>(y))) + left;
    const QRgb* in =
        reinterpret_cast<const QRgb*>(source.constScanLine(static_cast<int>(y - shiftY))) + (left - shiftX);
    std::memmove(out, in, bytes);
    // Screen 0 where nothing was drawn yet holds black without its alpha byte; the copy is opaque.
    for (QRgb* pixel = out; pixel != out + (right - left); ++pixel) *pixel |= kOpaque;
  }
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
               QPoint(static_cast<int>(right - 1), static_cast<int>(bottom - 1)));
}

QRgb ScaleChannels(QRgb pixel, int64_t percent) {
  const auto scale = [percent](int channel) {
    return static_cast<int>(std::clamp<int64_t>(channel * percent / 100, 0, 255));
  };
  return qRgb(scale(qRed(pixel)), scale(qGreen(pixel)), scale(qBlue(pixel)));
}

}  // namespace

QRect CopyBlock(const QImage& source, Block from, QImage& destination, Block to, RasterMode mode) {
  const bool oneToOne = from.width == to.width && from.height == to.height && from.width > 0 && from.height > 0;
  if (mode == RasterMode::kCopy && oneToOne && source.format() == QImage::Format_RGB32 &&
      destination.format() == QImage::Format_RGB32)
    return CopyRows(source, from, destination, to);
  switch (mode) {
    case RasterMode::kCopy: return Transfer(source, from, destination, to, [](QRgb s, QRgb) { return s; });
    case RasterMode::kNotSource: return Transfer(source, from, destination, to, [](QRgb s, QRgb) { return ~s; });
    case RasterMode::kOr: return Transfer(source, from, destination, to, [](QRgb s, QRgb d) { return s | d; });
    case RasterMode::kAnd: return Transfer(source, from, destination, to, [](QRgb s, QRgb d) { return s & d; });
    case RasterMode::kXor:
      return Transfer(source, from, destination, to, [](QRgb s, QRgb d) { return (s ^ d) & 0xffffffu; });
  }
  return {};
}

QRect ShiftBlockColour(const QImage& source, Block from, QImage& destination, QPoint to, int32_t percent) {
  if (from.width <= 0 || from.height <= 0) return {};
  const Block target{to.x(), to.y(), from.width, from.height};
  return Transfer(source, from, destination, target, [percent](QRgb s, QRgb) { return ScaleChannels(s, percent); });
}

}  // namespace rokuro
