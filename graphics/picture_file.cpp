// Picture files through Qt's image reader: format by content, a capped decode, the natural size.
#include "graphics/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "files/whole_file.h"

namespace rokuro {

namespace {

// A decode may allocate at most this many megabytes: an 8192 x 8192 picture of 32-bit pixels, as
// large as screen 0 may be. A file that claims more gives no picture.
constexpr int kPictureAllocationLimitMb = 256;
// Files past this size are not read (as when memory for them cannot be had): no picture, no error.
constexpr size_t kMaxPictureFileBytes = size_t{256} << 20;
// The work a decode may take, as the file's header declares it, counted before anything is decoded:
// at most as many pixels as screen 0 may have, and for a JPEG file, which a progressive one goes over
// once per scan, at most kMaxScanPixels pixels in all its scans together (8192 x 8192 in 8 scans,
// about two seconds of decoding; a common progressive picture has 10 scans). A file past either is
// refused (error 15): the allocation limit bounds memory, not time, and a file of a few kilobytes can
// declare a thousand scans over a picture of 8000 x 8000.
constexpr int64_t kMaxPicturePixels = int64_t{8192} * 8192;
constexpr int64_t kMaxScanPixels = kMaxPicturePixels * 8;
// A natural size past this, from a resolution of a few dots per metre, is taken at 96 dots per inch.
constexpr int64_t kMaxNaturalSide = 32767;

constexpr int64_t kHimetricPerInch = 2540;
constexpr int64_t kLogicalDpi = 96;
constexpr int kIconSide = 32;

// The formats read, told by their first bytes rather than by the file's name: bitmaps, icons, JPEG,
// GIF and PNG. Others that Qt's plugins could guess at (TGA has no signature at all) are not read,
// so that a text file never passes for a picture.
QByteArray FormatOf(const QByteArray& bytes) {
  auto startsWith = [&bytes](const char* prefix, size_t length) {
    return static_cast<size_t>(bytes.size()) >= length && std::memcmp(bytes.constData(), prefix, length) == 0;
  };
  if (startsWith("BM", 2)) return "bmp";
  if (startsWith("\0\0\1\0", 4)) return "ico";
  if (startsWith("\xFF\xD8\xFF", 3)) return "jpeg";
  if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) return "gif";
  if (startsWith("\x89PNG\r\n\x1A\n", 8)) return "png";
  return {};
}

// The scans of a JPEG file, found by walking its segments from the start-of-image marker to the
// end-of-image marker (or the end of the bytes): each start-of-scan segment is followed by its coded
// data, which runs to the next marker that is no restart marker.
int64_t JpegScanCount(const QByteArray& bytes) {
  const auto at = [&bytes](qsizetype i) { return static_cast<uint8_t>(bytes[i]); };
  const qsizetype size = bytes.size();
  int64_t scans = 0;
  qsizetype p = 2;  // behind FF D8
  while (p + 1 < size) {
    if (at(p) != 0xFF) {
      ++p;
      continue;
    }
    const uint8_t marker = at(p + 1);
    p += 2;
    if (marker == 0xFF) {  // a fill byte before the marker
      --p;
      continue;
    }
    if (marker == 0xD9) break;                                                             // end of image
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (p + 1 >= size) break;
    p += (qsizetype{at(p)} << 8) | at(p + 1);
    if (marker != 0xDA) continue;
    ++scans;
    while (p + 1 < size && !(at(p) == 0xFF && at(p + 1) != 0x00 && !(at(p + 1) >= 0xD0 && at(p + 1) <= 0xD7))) ++p;
  }
  return scans;
}

// The header's pixels, and for a JPEG file its scans, against the budget above: what goes past it,
// or nothing.
std::string BeyondDecodeBudget(QImageReader& reader, const QByteArray& format, const QByteArray& bytes) {
  const QSize size = reader.size();
  if (!size.isValid()) return {};  // the decode itself finds out
  const std::string area = std::to_string(size.width()) + " x " + std::to_string(size.height()) + " pixels";
  const int64_t pixels = int64_t{size.width()} * size.height();
  if (pixels > kMaxPicturePixels) return area + ", more than a picture may have";
  const int64_t scans = format == "jpeg" ? std::max<int64_t>(1, JpegScanCount(bytes)) : 1;
  if (pixels * scans > kMaxScanPixels)
    return area + " in " + std::to_string(scans) + " scans, more than a decode may take";
  return {};
}

// An icon file's 6-byte header and the 16-byte directory entry of each image.
constexpr qsizetype kIconHeaderBytes = 6;
constexpr qsizetype kIconEntryBytes = 16;

// An icon file holds several images: the one nearest 32 x 32 is drawn (the first of equals). The
// count the header claims is believed only as far as the file holds directory entries, so that a
// damaged header does not make tens of thousands of seeks past the end.
void ChooseNearestIcon(QImageReader& reader, qsizetype fileBytes) {
  const qsizetype entries = std::max<qsizetype>(0, (fileBytes - kIconHeaderBytes) / kIconEntryBytes);
  const int count = static_cast<int>(std::min<qsizetype>(reader.imageCount(), entries));
  int best = 0;
  int64_t bestDistance = INT64_MAX;
  for (int i = 0; i < count; ++i) {
    if (!reader.jumpToImage(i)) break;
    const QSize size = reader.size();  // from the icon's directory entry; nothing is decoded
    if (!size.isValid()) continue;
    const int64_t distance = std::abs(int64_t{size.width()} - kIconSide) + std::abs(int64_t{size.height()} - kIconSide);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  reader.jumpToImage(best);
}

// (a x b) / c rounded to the nearest integer, halves away from zero, for the non-negative values here.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) { return (a * b + c / 2) / c; }

// Pixels at 96 dots per inch of a side of `pixels` at `dotsPerMetre`, through the size in hundredths
// of a millimetre as a picture reports it. A picture without a resolution of its own is at 96 dots
// per inch; so is one whose resolution would make it absurdly large.
int NaturalSide(int pixels, int dotsPerMetre) {
  const int64_t atLogicalDpi = MulDiv(MulDiv(pixels, kHimetricPerInch, kLogicalDpi), kLogicalDpi, kHimetricPerInch);
  if (dotsPerMetre <= 0) return static_cast<int>(atLogicalDpi);
  const int64_t himetric = MulDiv(pixels, 100'000, dotsPerMetre);  // 100,000 hundredths of a mm in a metre
  const int64_t natural = MulDiv(himetric, kLogicalDpi, kHimetricPerInch);
  return static_cast<int>(natural > kMaxNaturalSide ? atLogicalDpi : natural);
}

}  // namespace

std::optional<Picture> LoadPictureFile(const std::string& path) {
  const WholeFile file = ReadWholeFile(path, kMaxPictureFileBytes);
  if (!file.opened) {
    SetError(kErrFileOpen, "\"" + path + "\"");
    return std::nullopt;
  }
  if (!file.read || file.size > static_cast<int64_t>(kMaxPictureFileBytes)) return std::nullopt;

  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.bytes.data()),
                                                   static_cast<qsizetype>(file.bytes.size()));
  const QByteArray format = FormatOf(bytes);
  if (format.isEmpty()) return std::nullopt;
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buffer, format);
  reader.setAllocationLimit(kPictureAllocationLimitMb);
  if (format == "ico") ChooseNearestIcon(reader, bytes.size());
  if (const std::string beyond = BeyondDecodeBudget(reader, format, bytes); !beyond.empty()) {
    SetError(kErrFileOpen, "\"" + path + "\": " + beyond);
    return std::nullopt;
  }
  QImage image = reader.read();  // a GIF gives its first frame
  if (image.isNull()) return std::nullopt;

  // A picture that states no resolution gets the one every new image has; that one is taken as none
  // (it follows the display, which need not be at 96 dots per inch).
  const QImage unstated(1, 1, QImage::Format_RGB32);
  const int dpmX = image.dotsPerMeterX() == unstated.dotsPerMeterX() ? 0 : image.dotsPerMeterX();
  const int dpmY = image.dotsPerMeterY() == unstated.dotsPerMeterY() ? 0 : image.dotsPerMeterY();
  Picture picture;
  picture.width = NaturalSide(image.width(), dpmX);
  picture.height = NaturalSide(image.height(), dpmY);
  picture.image = std::move(image);
  return picture;
}

void RenderPicture(QPainter& painter, const Picture& picture, int x, int y, const QRect& bounds) {
  if (picture.image.isNull() || picture.width <= 0 || picture.height <= 0 || bounds.isEmpty()) return;
  // In 64 bits, so that a corner near the ends of the integer range makes no rectangle that wraps.
  if (int64_t{x} + picture.width <= bounds.left() || x > bounds.right() ||
      int64_t{y} + picture.height <= bounds.top() || y > bounds.bottom())
    return;
  painter.save();
  painter.setClipRect(bounds, Qt::IntersectClip);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);  // transparent pixels leave what is there
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(x, y, picture.width, picture.height), picture.image);
  painter.restore();
}

}  // namespace rokuro
