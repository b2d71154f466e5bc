// Text output: the face and style of every text command, fonts made from them, text on a surface.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fonts.h"  // kFaceNameLimit, kMaxFontPixels

namespace rokuro {

// "ＭＳ 明朝"
inline constexpr std::string_view kDefaultFace = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";

enum TextStyle : uint8_t { kNormal = 0, kItalic = 1, kHeavy = 2, kHeavyItalic = 3 };

struct TextSettings {
  std::string face{kDefaultFace};  // code page 932
  uint8_t style = kNormal;         // any value above 3 counts as normal
};

extern TextSettings textSettings;

// Start-up defaults, before CREATE runs.
void ResetTextSettings();
// The face name as SetFont stores it: at most 31 bytes, never half a double-byte character.
std::string FaceName(std::string_view cp932);

// The font of one text command: the face (substituted by the IPA fonts), pixel height h, width w
// matched by stretching the face's average character width, weight and slant from the style, no
// antialiasing. A height or width of 0 leaves it to the platform; a negative one counts as positive.
QFont TextFont(std::string_view face, uint8_t style, int32_t w, int32_t h);

// Where a text goes: the top-left of its first character cell, and the baseline's angle in whole
// degrees counterclockwise about that point.
struct TextPlacement {
  int32_t x = 0, y = 0, angle = 0;
};

// Draws a code page 932 text (up to its first NUL byte) in one colour, glyphs only: the background
// between them stays. Gives the part of the surface it may have changed.
QRect DrawText(QImage& surface, const QFont& font, const TextPlacement& at, QRgb colour, std::string_view cp932);

}  // namespace rokuro
