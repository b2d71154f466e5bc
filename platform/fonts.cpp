// Face substitutions for the Japanese faces.
#include "platform/fonts.h"

#include <QFont>

#include <string_view>

#include "platform/qt_text.h"

namespace rokuro {

namespace {

struct FaceSubstitution {
  std::string_view face;  // code page 932
  const char* installed;
};

const FaceSubstitution kSubstitutions[] = {
    {"\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9", "IPAMincho"},                      // ＭＳ 明朝
    {"\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e", "IPAGothic"},      // ＭＳ ゴシック
    {"\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9", "IPAPMincho"},             // ＭＳ Ｐ明朝
    {"\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e", "IPAPGothic"}, // ＭＳ Ｐゴシック
};

}  // namespace

void InstallFontSubstitutions() {
  for (const FaceSubstitution& s : kSubstitutions) QFont::insertSubstitution(ToQString(s.face), QString::fromLatin1(s.installed));
}

}  // namespace rokuro
