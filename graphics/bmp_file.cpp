// BMP files between disk and the screens, on the byte-layout reader and writer.
#include "graphics/bmp_file.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/replace_file.h"
#include "files/whole_file.h"
#include "graphics/screens.h"
#include "platform/cp932.h"

namespace rokuro {

std::optional<BmpImage> ReadBmpFile(std::string_view cp932Path) {
  // A longer file is read only as far as the largest bitmap can reach; its bitmap has to lie there.
  const WholeFile file = ReadWholeFile(cp932Path, kMaxBmpFileBytes);
  if (!file.read) return std::nullopt;
  return DecodeBmp(file.bytes);
}

QRect DrawBmp(Window* window, const BmpImage& image, int32_t x, int32_t y) {
  QImage* surface = DrawingSurface(window);
  if (!surface || image.pixels.empty()) return {};
  // In 64 bits: a corner near the ends of the integer range must not wrap round onto the screen.
  const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(int64_t{x} + image.width, surface->width());
  const int64_t top = std::max<int64_t>(y, 0), bottom = std::min<int64_t>(int64_t{y} + image.height, surface->height());
  if (left >= right || top >= bottom) return {};
  const QRect changed(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top));
  const QImage::Format format = surface->format();
  if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
      format == QImage::Format_ARGB32_Premultiplied) {
    // Opaque 32-bit pixels on a 32-bit surface: each row is one copy.
    const size_t bytes = static_cast<size_t>(changed.width()) * 4;
    for (int row = changed.top(); row <= changed.bottom(); ++row) {
      const uint32_t* from = image.pixels.data() +
                             static_cast<size_t>(row - int64_t{y}) * static_cast<size_t>(image.width) +
                             static_cast<size_t>(changed.left() - int64_t{x});
      std::memcpy(surface->scanLine(row) + static_cast<size_t>(changed.left()) * 4, from, bytes);
    }
  } else {
    const QImage wrapped(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                         static_cast<qsizetype>(image.width) * 4, QImage::Format_RGB32);
    QPainter painter(surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, wrapped);
  }
  return changed;
}

bool WriteBmpBlock(Window* window, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view cp932Path) {
  PixelView view;
  QImage converted;  // only for a surface that is not 32-bit, which the screens never are
  if (const QImage* surface = DrawingSurface(window)) {
    const QImage* pixels = surface;
    if (surface->depth() != 32) pixels = &(converted = surface->convertToFormat(QImage::Format_RGB32));
    // constBits keeps a shared surface from being copied.
    view = {reinterpret_cast<const uint32_t*>(pixels->constBits()), pixels->width(), pixels->height(),
            static_cast<ptrdiff_t>(pixels->bytesPerLine() / 4)};
  }
  const std::vector<uint8_t> file = EncodeBmpBlock(view, x, y, w, h);
  if (file.empty()) return false;
  const std::string local = Cp932ToUtf8(cp932Path);
  return ReplaceFileContents(local, file);
}

}  // namespace rokuro
