// The fonts of the run-time's texts: the Japanese faces scripts name, found among the IPA fonts.
#pragma once

#include <QFont>

#include <cstddef>
#include <string_view>

namespace rokuro {

// A face name holds 31 bytes; a longer one is cut at a character edge.
inline constexpr size_t kFaceNameLimit = 31;
// Pixel sizes beyond this are taken as this; no screen shows a larger character.
inline constexpr int kMaxFontPixels = 4096;

// Controls and drawn text measure a face's natural width differently: a control by the advance of
// the digit 0, drawn text by the average character width; drawn text is never antialiased.
enum class FontUse { kControl, kDrawnText };

// A fixed-pitch font of the face (code page 932, cut to 31 bytes), `height` pixels high and
// stretched to `width` pixels a character; 0 leaves either to the platform.
QFont PixelFont(std::string_view face, int width, int height, bool heavy, bool italic, FontUse use);

// Maps "ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐ明朝" and "ＭＳ Ｐゴシック" to IPAMincho, IPAGothic, IPAPMincho and
// IPAPGothic for every QFont of the process. The host calls it once, after the QApplication exists.
void InstallFontSubstitutions();

}  // namespace rokuro
