// Fonts sized in pixels: the height directly, the width by stretching the face's own digit width.
#include "controls/control_font.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>

#include "engine/script_text.h"
#include "platform/qt_text.h"

namespace rokuro {

namespace {

constexpr int kMaxPixelSize = 4096;

// A negative size asks for the same size as its magnitude; 0 for the control font's own.
int PixelSize(int32_t size, int32_t fallback) {
  const int64_t magnitude = std::llabs(static_cast<int64_t>(size));
  return magnitude == 0 ? fallback : static_cast<int>(std::min<int64_t>(magnitude, kMaxPixelSize));
}

}  // namespace

QFont ControlFont(std::string_view face, int32_t width, int32_t height, int32_t style) {
  QFont font(ToQString(CutText(face, kFontFaceLimit)));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(PixelSize(height, kControlFontHeight));
  font.setWeight(style == 2 || style == 3 ? QFont::Black : QFont::Normal);
  font.setItalic(style == 1 || style == 3);
  if (width != 0) {
    const int natural = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
    if (natural > 0) font.setStretch(std::clamp(PixelSize(width, kControlFontWidth) * 100 / natural, 1, 4000));
  }
  return font;
}

}  // namespace rokuro
