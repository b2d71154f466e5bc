// The fonts of the run-time's texts: the Japanese faces scripts name, found among the IPA fonts.
#pragma once

namespace rokuro {

// Maps "ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐ明朝" and "ＭＳ Ｐゴシック" to IPAMincho, IPAGothic, IPAPMincho and
// IPAPGothic for every QFont of the process. The host calls it once, after the QApplication exists.
void InstallFontSubstitutions();

}  // namespace rokuro
