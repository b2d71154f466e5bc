// Conversions between code page 932 and QString, through UTF-8.
#include "platform/qt_text.h"

#include "platform/cp932.h"

namespace rokuro {

QString ToQString(std::string_view cp932) {
  const std::string utf8 = Cp932ToUtf8(cp932);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Utf8ToCp932({utf8.constData(), static_cast<size_t>(utf8.size())});
}

}  // namespace rokuro
