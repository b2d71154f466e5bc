// The Qt file dialog itself, answered from inside its own event loop as a user would answer it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"

namespace rokuro {
namespace {

// Waits for the next modal file dialog, then lets `act` answer it.
void AnswerNextDialog(std::function<void(QFileDialog&)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(*dialog);
  });
  poll->start(10);
}

struct Seen {
  QString title;
  bool widgetDialog = false;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QStringList nameFilters;
  QString selectedFilter;
};

Seen Observe(const QFileDialog& dialog) {
  return {dialog.windowTitle(), dialog.testOption(QFileDialog::DontUseNativeDialog), dialog.acceptMode(),
          dialog.nameFilters(), dialog.selectedNameFilter()};
}

// A typed name of a missing file keeps the open dialog open, with the toolkit's own warning; an
// existing file is taken.
TEST(FileDialogTest, OpenDialogRefusesAMissingNameAndGivesAnExistingPathInCodePage932) {
  QTemporaryDir folder;
  const QString missing = folder.filePath(QStringLiteral("新規.dat"));
  const QString existing = folder.filePath(QStringLiteral("既存.dat"));
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QStringList filters = {NameFilter("All(*.*)", "*.*"), NameFilter("Data", "*.DAT")};
  Seen seen;
  bool warned = false, openAfterMissing = false;
  AnswerNextDialog([&](QFileDialog& dialog) {
    seen = Observe(dialog);
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &warned] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      warned = true;
      poll->stop();
      poll->deleteLater();
      box->accept();
    });
    poll->start(10);
    dialog.selectFile(missing);
    static_cast<QDialog&>(dialog).accept();  // as the Open button does: the warning shows and is answered
    openAfterMissing = dialog.isVisible();
    dialog.selectFile(existing);
    static_cast<QDialog&>(dialog).accept();
  });
  const auto chosen = ShowFileDialog(nullptr, FileDialogKind::kOpen, "\x8a\x4a\x82\xad", filters);  // 開く
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(warned);
  EXPECT_TRUE(openAfterMissing);
  EXPECT_EQ(*chosen, FromQString(existing));
  EXPECT_EQ(seen.title, QStringLiteral("開く"));
  EXPECT_TRUE(seen.widgetDialog);
  EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
  EXPECT_EQ(seen.nameFilters, filters);
  EXPECT_EQ(seen.selectedFilter, QStringLiteral("All(*.*)"));  // the first, shown as the script wrote it
}

// The name field starts with the given text. A name with a wildcard there is no answer: the dialog
// stays open until a file is named.
TEST(FileDialogTest, NameFieldStartsWithTheGivenTextAndAWildcardNamesNoFile) {
  QTemporaryDir folder;
  const QString named = folder.filePath(QStringLiteral("a.bmp"));
  QString field;
  bool openAfterWildcard = false;
  AnswerNextDialog([&](QFileDialog& dialog) {
    const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    field = edit ? edit->text() : QString();
    static_cast<QDialog&>(dialog).accept();  // as the Save button does
    openAfterWildcard = dialog.isVisible();
    dialog.selectFile(named);
    static_cast<QDialog&>(dialog).accept();
  });
  const auto chosen = ShowFileDialog(nullptr, FileDialogKind::kSave, "Save", {NameFilter("BMP", "*.BMP")}, "*.BMP");
  EXPECT_EQ(field, QStringLiteral("*.BMP"));
  EXPECT_TRUE(openAfterWildcard);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, FromQString(named));
}

// The windows below learn what the dialog covered, so that they can repaint it.
TEST(FileDialogTest, CancelledSaveDialogGivesNothingAndReportsWhatItCovered) {
  int closedReports = 0;
  SetModalClosedHook([&](const QRect&) { ++closedReports; });
  Seen seen;
  AnswerNextDialog([&](QFileDialog& dialog) {
    seen = Observe(dialog);
    dialog.reject();
  });
  EXPECT_FALSE(ShowFileDialog(nullptr, FileDialogKind::kSave, "Save", {}).has_value());
  SetModalClosedHook(nullptr);
  EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
  EXPECT_EQ(closedReports, 1);
}

}  // namespace
}  // namespace rokuro
