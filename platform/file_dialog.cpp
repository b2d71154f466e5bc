// Open and save dialogs on QFileDialog.
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <utility>

#include "platform/message_box.h"
#include "platform/qt_text.h"

namespace rokuro {

namespace {

FileDialogAnswerer& Answerer() {
  static FileDialogAnswerer answerer;
  return answerer;
}

// Letters match either case: "*.BMP" finds a.bmp, as the scripts' own platform would.
QString CaseFreeWildcard(const QString& wildcard) {
  if (wildcard == QLatin1String("*.*")) return QStringLiteral("*");  // every file, with or without a dot
  QString converted;
  for (const QChar c : wildcard) {
    const QChar lower = c.toLower(), upper = c.toUpper();
    if (c.isLetter() && lower != upper) {
      converted += u'[';
      converted += lower;
      converted += upper;
      converted += u']';
    } else {
      converted += c;
    }
  }
  return converted;
}

// A name with a wildcard in the name field (the BMP dialogs start with "*.BMP" there) names no file:
// accepting it leaves the dialog open.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override {
    const QStringList chosen = selectedFiles();
    const QString name = chosen.isEmpty() ? QString() : QFileInfo(chosen.first()).fileName();
    if (name.contains(u'*') || name.contains(u'?')) return;
    QFileDialog::accept();
  }
};

// On the heap and watched, as message boxes are: a window that owns the dialog may be freed while it
// waits, and takes the dialog along; that counts as a cancel.
std::optional<QString> RunDialog(const FileDialogRequest& request) {
  const QPointer<QFileDialog> dialog = new FileDialog(request.owner, request.title);
  // Details off before the filters go in: the list shows the descriptions as the script wrote them.
  dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
  // An open dialog takes only a file that exists: a typed name of a missing one keeps it open.
  dialog->setFileMode(request.kind == FileDialogKind::kSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setAcceptMode(request.kind == FileDialogKind::kSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setNameFilters(request.nameFilters);
  if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
  const int outcome = dialog->exec();
  if (!dialog) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  const QRect covered = dialog->frameGeometry();
  delete dialog.data();
  ReportModalClosed(covered);
  if (outcome != QDialog::Accepted || chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}

}  // namespace

QString NameFilter(std::string_view description, std::string_view pattern) {
  QStringList wildcards;
  for (const QString& wildcard : ToQString(pattern).split(u';', Qt::SkipEmptyParts)) {
    const QString trimmed = wildcard.trimmed();
    if (!trimmed.isEmpty()) wildcards << CaseFreeWildcard(trimmed);
  }
  return ToQString(description) + QStringLiteral(" (") + wildcards.join(u' ') + u')';
}

std::optional<std::string> ShowFileDialog(QWidget* owner, FileDialogKind kind, std::string_view title,
                                          const QStringList& nameFilters, std::string_view fileName) {
  const FileDialogRequest request{owner, kind, ToQString(title), nameFilters, ToQString(fileName)};
  const std::optional<QString> chosen = Answerer() ? Answerer()(request) : RunDialog(request);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  return FromQString(*chosen);
}

void SetFileDialogAnswerer(FileDialogAnswerer answerer) { Answerer() = std::move(answerer); }

}  // namespace rokuro
