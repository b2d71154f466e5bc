// Face substitutions for the Japanese faces.
#include "platform/fonts.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include <string_view>

#include "platform/cp932.h"
#include "platform/qt_text.h"

namespace rokuro {

namespace {

// A face name as scripts write it, in code page 932 bytes, and the installed face that stands for
// it.
struct FaceSubstitution {
  std::string_view face;  // code page 932
  const char* installed;
};

const FaceSubstitution kSubstitutions[] = {
    {"\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9", "IPAMincho"},                           // ＭＳ 明朝
    {"\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e", "IPAGothic"},           // ＭＳ ゴシック
    {"\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9", "IPAPMincho"},                  // ＭＳ Ｐ明朝
    {"\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e", "IPAPGothic"},  // ＭＳ Ｐゴシック
};

}  // namespace

QFont PixelFont(std::string_view face, int width, int height, bool heavy, bool italic, FontUse use) {
  // The face is cut before conversion, so a long name never ends in half a double-byte character.
  QFont font(ToQString(CutText(face, kFaceNameLimit)));
  const bool control = use == FontUse::kControl;
  // What the font mapper falls back on for a face it does not know.
  font.setStyleHint(control ? QFont::TypeWriter : QFont::Serif);
  if (!control) font.setStyleStrategy(QFont::NoAntialias);
  font.setFixedPitch(true);
  font.setWeight(heavy ? QFont::Black : QFont::Normal);
  font.setItalic(italic);
  // The height is set before the width is measured, so the natural width is taken at the final
  // pixel size.
  if (height != 0) font.setPixelSize(height);
  if (width != 0) {
    const QFontMetrics metrics(font);
    const int natural = control ? metrics.horizontalAdvance(QLatin1Char('0')) : metrics.averageCharWidth();
    // Stretch is a percentage of the natural width: a control truncates (width 10 on a natural 6
    // gives 166), drawn text rounds (167); either is held within 1 to 4000.
    const int stretch = control ? width * 100 / std::max(natural, 1)
                                : static_cast<int>(std::lround(100.0 * width / std::max(natural, 1)));
    // A face with no measurable width keeps its natural stretch.
    if (natural > 0) font.setStretch(std::clamp(stretch, 1, 4000));
  }
  return font;
}

void InstallFontSubstitutions() {
  for (const FaceSubstitution& s : kSubstitutions)
    QFont::insertSubstitution(ToQString(s.face), QString::fromLatin1(s.installed));
}

}  // namespace rokuro
