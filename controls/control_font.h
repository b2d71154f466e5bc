// The font of a control: the one every control gets at creation, and SetControlFont's.
#pragma once

#include <QFont>

#include <cstdint>
#include <string_view>

namespace rokuro {

// "ＭＳ ゴシック", shown through the IPA substitutions.
inline constexpr std::string_view kControlFontFace = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
inline constexpr int32_t kControlFontWidth = 6, kControlFontHeight = 12;

// A fixed-pitch font of the face (code page 932, cut to 31 bytes) with the character height in
// pixels and the character width reached by stretching; style 1 italic, 2 heavy, 3 heavy italic,
// anything else plain.
QFont ControlFont(std::string_view face, int32_t width, int32_t height, int32_t style);

}  // namespace rokuro
