// Fonts from the text settings, and text drawn with them.
#include "graphics/text_output.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "engine/script_text.h"
#include "platform/qt_text.h"

namespace rokuro {

TextSettings textSettings;

void ResetTextSettings() { textSettings = TextSettings{}; }

std::string FaceName(std::string_view cp932) {
  size_t fits = 0;
  for (size_t i = 0; i < cp932.size();) {
    const size_t width = IsLeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
    if (i + width > kFaceNameLimit) break;
    i += width;
    fits = i;
  }
  return std::string(cp932.substr(0, std::min(fits, cp932.size())));
}

namespace {

int PixelCount(int32_t value) { return static_cast<int>(std::min<int64_t>(std::llabs(int64_t{value}), kMaxTextPixels)); }

}  // namespace

QFont TextFont(std::string_view face, uint8_t style, int32_t w, int32_t h) {
  QFont font(ToQString(face));
  font.setStyleHint(QFont::Serif);  // what the mapper falls back on for a face it does not know
  font.setStyleStrategy(QFont::NoAntialias);
  font.setFixedPitch(true);
  const bool heavy = style == kHeavy || style == kHeavyItalic;
  font.setWeight(heavy ? QFont::Black : QFont::Normal);
  font.setItalic(style == kItalic || style == kHeavyItalic);
  if (h != 0) font.setPixelSize(std::max(PixelCount(h), 1));
  if (w != 0) {
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0) font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * PixelCount(w) / natural)), 1, 4000));
  }
  return font;
}

QRect DrawText(QImage& surface, const QFont& font, const TextPlacement& at, QRgb colour, std::string_view cp932) {
  const std::string_view text = cp932.substr(0, cp932.find('\0'));
  if (text.empty()) return {};
  const QString shown = ToQString(text);
  const QFontMetrics metrics(font);

  QPainter painter(&surface);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(colour));
  painter.translate(at.x, at.y);
  painter.rotate(-static_cast<double>(at.angle % 360));
  painter.drawText(QPoint(0, metrics.ascent()), shown);

  // Italic and heavy glyphs may reach past their advance; a few pixels of margin cover them.
  const QRect cell(0, 0, metrics.horizontalAdvance(shown), metrics.height());
  return painter.transform().mapRect(cell).adjusted(-4, -4, 4, 4).intersected(surface.rect());
}

}  // namespace rokuro
