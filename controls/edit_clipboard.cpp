// The two forms of edit-box text on the clipboard.
#include "controls/edit_clipboard.h"

namespace rokuro {

namespace {

const QString kBytesFormat = QStringLiteral("application/x-rokuro-cp932");

// Line ends as the platform's "\n", a lone 13 or 10 as that character. Byte escapes stay, so that
// the text brings its bytes back even from another program.
QString PlainText(QString shown, EditLines lines) {
  if (lines == EditLines::kSingle) return shown;
  for (QChar& c : shown) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == kLoneLf) c = u'\n';
    if (c == kLoneCr) c = u'\r';
  }
  return shown;
}

}  // namespace

QMimeData* EditClipboardData(const QString& shown, EditLines lines) {
  auto* data = new QMimeData;
  data->setText(PlainText(shown, lines));
  const std::string bytes = EditTextBytes(shown, lines);
  data->setData(kBytesFormat, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return data;
}

std::optional<std::string> EditClipboardBytes(const QMimeData* data) {
  if (!data || !data->hasFormat(kBytesFormat)) return std::nullopt;
  const QByteArray bytes = data->data(kBytesFormat);
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace rokuro
