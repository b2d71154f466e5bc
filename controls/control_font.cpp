// Fonts sized in pixels: the height directly, the width by stretching the face's own digit width.
#include "controls/control_font.h"

#include <algorithm>
#include <cstdlib>

#include "platform/fonts.h"

namespace rokuro {

namespace {

// A negative size asks for the same size as its magnitude; 0 for the control font's own.
int PixelSize(int32_t size, int32_t fallback) {
  const int64_t magnitude = std::llabs(static_cast<int64_t>(size));
  return magnitude == 0 ? fallback : static_cast<int>(std::min<int64_t>(magnitude, kMaxFontPixels));
}

}  // namespace

QFont ControlFont(std::string_view face, int32_t width, int32_t height, int32_t style) {
  return PixelFont(face, width == 0 ? 0 : PixelSize(width, kControlFontWidth), PixelSize(height, kControlFontHeight),
                   style == 2 || style == 3, style == 1 || style == 3, FontUse::kControl);
}

}  // namespace rokuro
