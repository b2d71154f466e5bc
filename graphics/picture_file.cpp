// TEMPORARY stand-in for the picture operations, so that the bitmap buttons' branch links: a plain
// QImageReader over the whole file. The full implementation of LoadPictureFile and RenderPicture
// replaces this file when the branches come together; nothing here is meant to stay.
#include "graphics/picture_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <cmath>

#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "platform/cp932.h"

namespace rokuro {

namespace {

// Pixels at 96 dots per inch for a side of `pixels` at `dotsPerMetre` (none: taken as 96 dpi).
int NaturalSide(int pixels, int dotsPerMetre) {
  if (dotsPerMetre <= 0) return pixels;
  return static_cast<int>(std::lround(pixels * 96.0 / (dotsPerMetre * 0.0254)));
}

}  // namespace

std::optional<Picture> LoadPictureFile(const std::string& path) {
  QFile file(QString::fromStdString(Cp932ToUtf8(path)));
  if (path.empty() || !file.open(QIODevice::ReadOnly)) {
    SetError(kErrFileOpen);
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  Picture picture;
  picture.width = NaturalSide(image.width(), image.dotsPerMeterX());
  picture.height = NaturalSide(image.height(), image.dotsPerMeterY());
  picture.image = image.convertToFormat(QImage::Format_ARGB32);
  return picture;
}

void RenderPicture(QPainter& painter, const Picture& picture, int x, int y, const QRect& bounds) {
  painter.save();
  painter.setClipRect(bounds);
  painter.drawImage(QRect(x, y, picture.width, picture.height), picture.image);
  painter.restore();
}

}  // namespace rokuro
