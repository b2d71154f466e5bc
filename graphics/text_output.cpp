// Fonts from the text settings, and text drawn with them.
#include "graphics/text_output.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "engine/script_text.h"
#include "platform/fonts.h"
#include "platform/qt_text.h"

namespace rokuro {

TextSettings textSettings;

// Assigning a fresh TextSettings restores the default face and the normal style.
void ResetTextSettings() { textSettings = TextSettings{}; }

std::string FaceName(std::string_view cp932) { return CutText(cp932, kFaceNameLimit); }

namespace {

// The absolute value is taken in 64 bits, so that -2147483648 does not overflow, and is then
// capped at kMaxFontPixels. For example, -20 gives 20.
int PixelCount(int32_t value) {
  return static_cast<int>(std::min<int64_t>(std::llabs(int64_t{value}), kMaxFontPixels));
}

}  // namespace

QFont TextFont(std::string_view face, uint8_t style, int32_t w, int32_t h) {
  const bool heavy = style == kHeavy || style == kHeavyItalic;
  const bool italic = style == kItalic || style == kHeavyItalic;
  // A width or height of 0 stays 0, so the platform chooses that size.
  return PixelFont(face, w == 0 ? 0 : PixelCount(w), h == 0 ? 0 : std::max(PixelCount(h), 1), heavy, italic,
                   FontUse::kDrawnText);
}

QRect DrawText(QImage& surface, const QFont& font, const TextPlacement& at, QRgb colour, std::string_view cp932) {
  // Only the text before the first NUL byte is drawn. For PrintKJCode, a second byte of 0 leaves
  // the lead byte alone.
  const std::string_view text = cp932.substr(0, cp932.find('\0'));
  if (text.empty()) return {};
  const QString shown = ToQString(text);
  const QFontMetrics metrics(font);

  QPainter painter(&surface);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(colour));
  // Translating first makes the rotation turn about (x, y). The angle is negated so that a
  // positive angle turns counterclockwise on screen. For example, 450 becomes 90.
  painter.translate(at.x, at.y);
  painter.rotate(-static_cast<double>(at.angle % 360));
  // Placing the baseline at the ascent puts the top of the character cell at y.
  painter.drawText(QPoint(0, metrics.ascent()), shown);

  // Italic and heavy glyphs may reach past their advance; a few pixels of margin cover them.
  const QRect cell(0, 0, metrics.horizontalAdvance(shown), metrics.height());
  // The rotated cell's bounding box, widened by 4 pixels on each side and clipped to the surface,
  // is the changed area.
  return painter.transform().mapRect(cell).adjusted(-4, -4, 4, 4).intersected(surface.rect());
}

}  // namespace rokuro
